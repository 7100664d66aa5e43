// AabbTree: a dynamic bounding-volume hierarchy over axis-aligned boxes, one leaf per
// item, changed one leaf at a time (insert, remove, move), kept compact by rotations
// that shrink the boxes.
// Box queries and ray walks cost about the logarithm of the leaf count plus what they
// find. Internal to platform/physics.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/app/MathTypes.h"

namespace Platform {

class AabbTree {
 public:
  static constexpr int32_t kNone = -1;

  struct Node {
    Vector3 min;
    int32_t parent;  // the next free node while free
    Vector3 max;
    int32_t child1;  // kNone for a leaf
    int32_t child2;
    int32_t height;  // 0 for a leaf
    uint32_t item;
  };

  // Adds a leaf with these bounds; returns its node.
  int32_t Insert(const Vector3& min, const Vector3& max, uint32_t item);
  void Remove(int32_t leaf);
  // Many edits at once. InsertMany builds the new leaves into a subtree of their own (split
  // at the median of their centres along the longest side) that joins the tree as one
  // insertion, and writes each leaf's node to `nodes` (in the order given). RemoveMany
  // takes the leaves out one after the other.
  struct NewLeaf {
    Vector3 min;
    Vector3 max;
    uint32_t item;
  };
  void InsertMany(const std::vector<NewLeaf>& leaves, std::vector<int32_t>& nodes);
  void RemoveMany(const std::vector<int32_t>& leaves);
  // Gives a leaf new bounds (it moves in the tree).
  void Move(int32_t leaf, const Vector3& min, const Vector3& max);
  void SetItem(int32_t leaf, uint32_t item) { nodes_[static_cast<size_t>(leaf)].item = item; }
  const Node& node(int32_t index) const { return nodes_[static_cast<size_t>(index)]; }
  bool empty() const { return root_ == kNone; }
  // Levels below the root (0 for one leaf, -1 when empty).
  int32_t height() const { return root_ == kNone ? -1 : nodes_[static_cast<size_t>(root_)].height; }

  // Calls found(item) for every leaf whose bounds meet [min, max] (touching counts).
  template <class F>
  void Query(const Vector3& min, const Vector3& max, F&& found) const;

  // Walks the leaves whose bounds the ray origin + t * direction meets for t in
  // [0, reach], nearer subtrees first; found(item) may shorten `reach`. `inverse` holds
  // 1 / direction per axis. The test of each box is widened a little, so that a leaf is
  // never skipped by rounding when the exact distance equals the reach.
  template <class F>
  void Ray(const Vector3& origin, const Vector3& direction, const Vector3& inverse, float& reach,
           F&& found) const;

 private:
  int32_t Allocate();
  void Free(int32_t index);
  void InsertLeaf(int32_t leaf);
  void RemoveLeaf(int32_t leaf);
  // Recomputes bounds and heights from `index` up, with rotations when asked.
  void Refit(int32_t index, bool rotate);
  int32_t Balance(int32_t index);
  // Builds nodes[first, last) (leaves) into a subtree; returns its root.
  struct Centre {
    Vector3 at;
    int32_t node;
  };
  int32_t Build(Centre* first, Centre* last);
  // Where the ray enters the box within [0, reach] (widened), or a negative value.
  static float Enter(const Node& n, const Vector3& origin, const Vector3& direction,
                     const Vector3& inverse, float reach);

  std::vector<Node> nodes_;
  int32_t root_ = kNone;
  int32_t free_ = kNone;
  mutable std::vector<int32_t> stack_;
};

template <class F>
void AabbTree::Query(const Vector3& min, const Vector3& max, F&& found) const {
  if (root_ == kNone) return;
  stack_.clear();
  stack_.push_back(root_);
  while (!stack_.empty()) {
    const Node& n = nodes_[static_cast<size_t>(stack_.back())];
    stack_.pop_back();
    if (n.min.x > max.x || n.max.x < min.x || n.min.y > max.y || n.max.y < min.y ||
        n.min.z > max.z || n.max.z < min.z)
      continue;
    if (n.child1 == kNone) {
      found(n.item);
    } else {
      stack_.push_back(n.child1);
      stack_.push_back(n.child2);
    }
  }
}

inline float AabbTree::Enter(const Node& n, const Vector3& origin, const Vector3& direction,
                             const Vector3& inverse, float reach) {
  // A relative and an absolute slack: more than the rounding of any slab test.
  float t0 = 0, t1 = reach + (reach < 1e30f ? reach * 1e-4f + 1e-4f : 0.0f);
  for (int i = 0; i < 3; ++i) {
    const float lo = n.min[i] - 1e-5f, hi = n.max[i] + 1e-5f;
    if (direction[i] == 0) {
      if (origin[i] < lo || origin[i] > hi) return -1;
      continue;
    }
    float a = (lo - origin[i]) * inverse[i];
    float b = (hi - origin[i]) * inverse[i];
    if (a > b) std::swap(a, b);
    t0 = a > t0 ? a : t0;
    t1 = b < t1 ? b : t1;
    if (t0 > t1) return -1;
  }
  return t0;
}

template <class F>
void AabbTree::Ray(const Vector3& origin, const Vector3& direction, const Vector3& inverse,
                   float& reach, F&& found) const {
  if (root_ == kNone) return;
  stack_.clear();
  if (Enter(nodes_[static_cast<size_t>(root_)], origin, direction, inverse, reach) < 0) return;
  stack_.push_back(root_);
  while (!stack_.empty()) {
    const int32_t index = stack_.back();
    stack_.pop_back();
    const Node& n = nodes_[static_cast<size_t>(index)];
    // Tested again: the reach may have shortened since it was pushed.
    if (Enter(n, origin, direction, inverse, reach) < 0) continue;
    if (n.child1 == kNone) {
      found(n.item);
      continue;
    }
    const float t1 = Enter(nodes_[static_cast<size_t>(n.child1)], origin, direction, inverse, reach);
    const float t2 = Enter(nodes_[static_cast<size_t>(n.child2)], origin, direction, inverse, reach);
    // The nearer one on top of the stack, so that it shortens the reach first.
    if (t1 >= 0 && t2 >= 0) {
      if (t1 <= t2) {
        stack_.push_back(n.child2);
        stack_.push_back(n.child1);
      } else {
        stack_.push_back(n.child1);
        stack_.push_back(n.child2);
      }
    } else if (t1 >= 0) {
      stack_.push_back(n.child1);
    } else if (t2 >= 0) {
      stack_.push_back(n.child2);
    }
  }
}

}  // namespace Platform
