// The bounding-volume hierarchy's edits: a new leaf goes next to the node whose bounds
// grow least by taking it (the surface-area cost, counting what every ancestor grows),
// and each edit rotates the nodes above it back into balance.
#include "platform/physics/AabbTree.h"

#include <algorithm>

#include "platform/app/Math.h"

namespace Platform {
namespace {

float Area(const Vector3& min, const Vector3& max) {
  const Vector3 d = max - min;
  return d.x * d.y + d.y * d.z + d.z * d.x;
}

}  // namespace

int32_t AabbTree::Allocate() {
  if (free_ == kNone) {
    nodes_.push_back({});
    free_ = static_cast<int32_t>(nodes_.size() - 1);
    nodes_.back().parent = kNone;
  }
  const int32_t index = free_;
  Node& n = nodes_[static_cast<size_t>(index)];
  free_ = n.parent;
  n.parent = kNone;
  n.child1 = n.child2 = kNone;
  n.height = 0;
  n.item = 0;
  return index;
}

void AabbTree::Free(int32_t index) {
  Node& n = nodes_[static_cast<size_t>(index)];
  n.parent = free_;
  n.height = -1;
  free_ = index;
}

int32_t AabbTree::Insert(const Vector3& min, const Vector3& max, uint32_t item) {
  const int32_t leaf = Allocate();
  Node& n = nodes_[static_cast<size_t>(leaf)];
  n.min = min;
  n.max = max;
  n.item = item;
  InsertLeaf(leaf);
  return leaf;
}

void AabbTree::Remove(int32_t leaf) {
  RemoveLeaf(leaf);
  Free(leaf);
}

void AabbTree::Move(int32_t leaf, const Vector3& min, const Vector3& max) {
  RemoveLeaf(leaf);
  Node& n = nodes_[static_cast<size_t>(leaf)];
  n.min = min;
  n.max = max;
  InsertLeaf(leaf);
}

void AabbTree::InsertLeaf(int32_t leaf) {
  if (root_ == kNone) {
    root_ = leaf;
    nodes_[static_cast<size_t>(leaf)].parent = kNone;
    return;
  }
  const Vector3 lmin = nodes_[static_cast<size_t>(leaf)].min;
  const Vector3 lmax = nodes_[static_cast<size_t>(leaf)].max;
  // Down to the cheapest sibling.
  int32_t index = root_;
  while (nodes_[static_cast<size_t>(index)].child1 != kNone) {
    const Node& n = nodes_[static_cast<size_t>(index)];
    const float area = Area(n.min, n.max);
    const float combined = Area(glm::min(n.min, lmin), glm::max(n.max, lmax));
    const float here = 2 * combined;              // a new parent of this node and the leaf
    const float inherited = 2 * (combined - area);  // what going lower costs this node
    auto below = [&](int32_t child) {
      const Node& c = nodes_[static_cast<size_t>(child)];
      const float grown = Area(glm::min(c.min, lmin), glm::max(c.max, lmax));
      return (c.child1 == kNone ? grown : grown - Area(c.min, c.max)) + inherited;
    };
    const float cost1 = below(n.child1);
    const float cost2 = below(n.child2);
    if (here < cost1 && here < cost2) break;
    index = cost1 < cost2 ? n.child1 : n.child2;
  }
  const int32_t sibling = index;
  const int32_t oldParent = nodes_[static_cast<size_t>(sibling)].parent;
  const int32_t parent = Allocate();  // may move the nodes: no references held across it
  {
    Node& p = nodes_[static_cast<size_t>(parent)];
    const Node& s = nodes_[static_cast<size_t>(sibling)];
    p.parent = oldParent;
    p.min = glm::min(s.min, lmin);
    p.max = glm::max(s.max, lmax);
    p.height = s.height + 1;
    p.child1 = sibling;
    p.child2 = leaf;
  }
  if (oldParent != kNone) {
    Node& o = nodes_[static_cast<size_t>(oldParent)];
    (o.child1 == sibling ? o.child1 : o.child2) = parent;
  } else {
    root_ = parent;
  }
  nodes_[static_cast<size_t>(sibling)].parent = parent;
  nodes_[static_cast<size_t>(leaf)].parent = parent;
  Refit(parent);
}

void AabbTree::RemoveLeaf(int32_t leaf) {
  if (leaf == root_) {
    root_ = kNone;
    return;
  }
  const int32_t parent = nodes_[static_cast<size_t>(leaf)].parent;
  const Node& p = nodes_[static_cast<size_t>(parent)];
  const int32_t grand = p.parent;
  const int32_t sibling = p.child1 == leaf ? p.child2 : p.child1;
  if (grand != kNone) {
    Node& g = nodes_[static_cast<size_t>(grand)];
    (g.child1 == parent ? g.child1 : g.child2) = sibling;
    nodes_[static_cast<size_t>(sibling)].parent = grand;
    Free(parent);
    Refit(grand);
  } else {
    root_ = sibling;
    nodes_[static_cast<size_t>(sibling)].parent = kNone;
    Free(parent);
  }
}

void AabbTree::Refit(int32_t index) {
  while (index != kNone) {
    index = Balance(index);
    Node& n = nodes_[static_cast<size_t>(index)];
    const Node& a = nodes_[static_cast<size_t>(n.child1)];
    const Node& b = nodes_[static_cast<size_t>(n.child2)];
    n.height = 1 + std::max(a.height, b.height);
    n.min = glm::min(a.min, b.min);
    n.max = glm::max(a.max, b.max);
    index = n.parent;
  }
}

int32_t AabbTree::Balance(int32_t ia) {
  Node& a = nodes_[static_cast<size_t>(ia)];
  if (a.child1 == kNone || a.height < 2) return ia;
  const int32_t ib = a.child1, ic = a.child2;
  Node& b = nodes_[static_cast<size_t>(ib)];
  Node& c = nodes_[static_cast<size_t>(ic)];
  const int32_t balance = c.height - b.height;
  // The taller child takes a's place; a keeps its other child and the lower of the taller
  // one's children.
  auto rotate = [&](int32_t iup, Node& up, int32_t& aSlot, const Node& kept) {
    const int32_t i1 = up.child1, i2 = up.child2;
    Node& n1 = nodes_[static_cast<size_t>(i1)];
    Node& n2 = nodes_[static_cast<size_t>(i2)];
    up.child1 = ia;
    up.parent = a.parent;
    a.parent = iup;
    if (up.parent != kNone) {
      Node& p = nodes_[static_cast<size_t>(up.parent)];
      (p.child1 == ia ? p.child1 : p.child2) = iup;
    } else {
      root_ = iup;
    }
    const bool firstTaller = n1.height > n2.height;
    const int32_t iStay = firstTaller ? i1 : i2;  // stays under up
    const int32_t iMove = firstTaller ? i2 : i1;  // goes under a
    Node& stay = firstTaller ? n1 : n2;
    Node& move = firstTaller ? n2 : n1;
    up.child2 = iStay;
    aSlot = iMove;
    move.parent = ia;
    a.min = glm::min(kept.min, move.min);
    a.max = glm::max(kept.max, move.max);
    a.height = 1 + std::max(kept.height, move.height);
    up.min = glm::min(a.min, stay.min);
    up.max = glm::max(a.max, stay.max);
    up.height = 1 + std::max(a.height, stay.height);
  };
  if (balance > 1) {
    rotate(ic, c, a.child2, b);
    return ic;
  }
  if (balance < -1) {
    rotate(ib, b, a.child1, c);
    return ib;
  }
  return ia;
}

}  // namespace Platform
