// AabbTree: a dynamic bounding-volume hierarchy over axis-aligned boxes, one leaf per
// item, changed one leaf at a time (insert, remove, move), kept compact by rotations
// that shrink the boxes, and built again from the top after a batch of inserts and
// removals (a level loading, a wave of pickups going).
// Box queries and ray walks cost about the logarithm of the leaf count plus what they
// find. What a walk reads is packed: 32-byte nodes (two to a cache line) holding the
// bounds, the children and a leaf's item, laid out depth first by each rebuild so that a
// node's first child follows it; parents and heights, which only edits read, lie apart.
// Leaves are named by handles that stay put while the nodes are laid out again.
// Internal to platform/physics.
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
    int32_t child1;  // kNone for a leaf
    Vector3 max;
    uint32_t other;  // an inner node's second child, a leaf's item
    bool leaf() const { return child1 == kNone; }
    int32_t child2() const { return static_cast<int32_t>(other); }
  };

  // Adds a leaf with these bounds; returns its handle.
  int32_t Insert(const Vector3& min, const Vector3& max, uint32_t item);
  void Remove(int32_t handle);
  // Many edits at once (a copy coming alive, a teardown). When they come to a quarter of
  // the leaves or more (as Optimize counts them), the leaves are only linked in or
  // dropped and the tree is built again at once, which the edits one by one would be
  // followed by anyway; fewer go one by one. InsertMany writes each new leaf's handle to
  // `handles`, in the order given.
  struct NewLeaf {
    Vector3 min;
    Vector3 max;
    uint32_t item;
  };
  void InsertMany(const std::vector<NewLeaf>& leaves, std::vector<int32_t>& handles);
  void RemoveMany(const std::vector<int32_t>& handles);
  // Gives a leaf new bounds (it moves in the tree).
  void Move(int32_t handle, const Vector3& min, const Vector3& max);
  void SetItem(int32_t handle, uint32_t item) { nodes_[LeafNode(handle)].other = item; }
  // The leaf's node (its bounds), valid until the next edit.
  const Node& node(int32_t handle) const { return nodes_[LeafNode(handle)]; }
  bool empty() const { return root_ == kNone; }
  size_t size() const { return leaves_; }
  // Levels below the root (0 for one leaf, -1 when empty).
  int32_t height() const { return root_ == kNone ? -1 : links_[static_cast<size_t>(root_)].height; }

  // Builds the tree again from the top (surface-area splits) when inserts and removals
  // since the last build come to a quarter of the leaves or more; otherwise nothing.
  // Moves do not count: a moving leaf is re-placed where it costs least as it goes.
  void Optimize();
  // Builds it again now.
  void Rebuild();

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
  // What edits read beside a node: parent (the next free node while free), height (0 for
  // a leaf, -1 while free) and a leaf's handle.
  struct Link {
    int32_t parent;
    int32_t height;
    int32_t handle;
  };
  struct Pending {
    int32_t node;
    float t;  // where the ray enters its box
  };

  size_t LeafNode(int32_t handle) const {
    return static_cast<size_t>(handleNodes_[static_cast<size_t>(handle)]);
  }
  int32_t Allocate();
  // A leaf node with a handle, not linked into the tree (a rebuild links it).
  int32_t AddLeaf(const Vector3& min, const Vector3& max, uint32_t item);
  void Free(int32_t index);
  void InsertLeaf(int32_t leaf);
  void RemoveLeaf(int32_t leaf);
  // Recomputes bounds and heights from `index` up, with rotations when asked.
  void Refit(int32_t index, bool rotate);
  int32_t Balance(int32_t index);
  void ReplaceChild(int32_t parent, int32_t from, int32_t to);
  // Room for a walk's stack: the deepest path and both children of its last node.
  void ReserveStack() const;
  // Where the ray enters the box within [0, limit] (limit already widened; the box is
  // widened here), or a negative value.
  static float Enter(const Node& n, const Vector3& origin, const Vector3& direction,
                     const Vector3& inverse, float limit);
  static void Prefetch(const Node* n) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(n);
#else
    (void)n;
#endif
  }
  static float Widened(float reach) {
    // A relative and an absolute slack: more than the rounding of any slab test.
    return reach + (reach < 1e30f ? reach * 1e-4f + 1e-4f : 0.0f);
  }

  std::vector<Node> nodes_;
  std::vector<Link> links_;          // one per node
  std::vector<int32_t> handleNodes_;  // handle -> its leaf's node, or the next free handle
  int32_t root_ = kNone;
  int32_t free_ = kNone;
  int32_t freeHandle_ = kNone;
  size_t leaves_ = 0;
  size_t edits_ = 0;  // inserts and removals since the last build
  mutable std::vector<int32_t> stack_;
  mutable std::vector<Pending> rayStack_;
};

inline void AabbTree::ReserveStack() const {
  // A walk pops one node and pushes at most two, so it never holds more than the
  // height plus two.
  const size_t need = static_cast<size_t>(height()) + 2;
  if (stack_.size() < need) stack_.resize(need);
  if (rayStack_.size() < need) rayStack_.resize(need);
}

template <class F>
void AabbTree::Query(const Vector3& min, const Vector3& max, F&& found) const {
  if (root_ == kNone) return;
  ReserveStack();
  int32_t* const stack = stack_.data();
  size_t top = 0;
  stack[top++] = root_;
  while (top > 0) {
    const Node& n = nodes_[static_cast<size_t>(stack[--top])];
    if (n.min.x > max.x || n.max.x < min.x || n.min.y > max.y || n.max.y < min.y ||
        n.min.z > max.z || n.max.z < min.z)
      continue;
    if (n.leaf()) {
      found(n.other);
    } else {
      stack[top++] = n.child2();
      stack[top++] = n.child1;
    }
  }
}

inline float AabbTree::Enter(const Node& n, const Vector3& origin, const Vector3& direction,
                             const Vector3& inverse, float limit) {
  float t0 = 0, t1 = limit;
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
  const float t = Enter(nodes_[static_cast<size_t>(root_)], origin, direction, inverse, Widened(reach));
  if (t < 0) return;
  ReserveStack();
  Pending* const stack = rayStack_.data();
  size_t top = 0;
  stack[top++] = {root_, t};
  while (top > 0) {
    const Pending p = stack[--top];
    // The box was met when it was pushed; the reach may have shortened since, and where
    // the ray leaves the box has not changed, so only where it enters is compared again.
    float limit = Widened(reach);
    if (p.t > limit) continue;
    const Node& n = nodes_[static_cast<size_t>(p.node)];
    if (n.leaf()) {
      found(n.other);
      continue;
    }
    const int32_t c1 = n.child1, c2 = n.child2();
    const Node& n1 = nodes_[static_cast<size_t>(c1)];
    const Node& n2 = nodes_[static_cast<size_t>(c2)];
    const float t1 = Enter(n1, origin, direction, inverse, limit);
    const float t2 = Enter(n2, origin, direction, inverse, limit);
    // What the walk reads next: a child's first child lies right after it, its second
    // one anywhere, so that one is fetched ahead.
    if (t1 >= 0 && !n1.leaf()) Prefetch(&nodes_[static_cast<size_t>(n1.child2())]);
    if (t2 >= 0 && !n2.leaf()) Prefetch(&nodes_[static_cast<size_t>(n2.child2())]);
    // The nearer one on top of the stack, so that it shortens the reach first.
    if (t1 >= 0 && t2 >= 0) {
      if (t1 <= t2) {
        stack[top++] = {c2, t2};
        stack[top++] = {c1, t1};
      } else {
        stack[top++] = {c1, t1};
        stack[top++] = {c2, t2};
      }
    } else if (t1 >= 0) {
      stack[top++] = {c1, t1};
    } else if (t2 >= 0) {
      stack[top++] = {c2, t2};
    }
  }
}

}  // namespace Platform
