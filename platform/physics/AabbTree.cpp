// The bounding-volume hierarchy's edits: a new leaf goes next to the node whose bounds
// grow least by taking it (the surface-area cost, counting what every ancestor grows),
// and on the way up each node may swap a child with a grandchild where that shrinks it.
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
  if (root_ == kNone) {
    // Empty: the next leaves are laid out afresh, in the order they come.
    nodes_.clear();
    free_ = kNone;
  }
}

void AabbTree::InsertMany(const std::vector<NewLeaf>& leaves, std::vector<int32_t>& nodes) {
  nodes.clear();
  if (leaves.empty()) return;
  std::vector<Centre> centres;
  centres.reserve(leaves.size());
  // The new nodes at the end, side by side, whatever the free list holds.
  const int32_t reserved = free_;
  free_ = kNone;
  nodes_.reserve(nodes_.size() + 2 * leaves.size());
  for (const NewLeaf& l : leaves) {
    const int32_t leaf = Allocate();
    Node& n = nodes_[static_cast<size_t>(leaf)];
    n.min = l.min;
    n.max = l.max;
    n.item = l.item;
    nodes.push_back(leaf);
    centres.push_back({(l.min + l.max) * 0.5f, leaf});
  }
  const int32_t sub = Build(centres.data(), centres.data() + centres.size());
  free_ = reserved;
  if (root_ == kNone) {
    root_ = sub;
    nodes_[static_cast<size_t>(sub)].parent = kNone;
  } else {
    InsertLeaf(sub);
  }
}

int32_t AabbTree::Build(Centre* first, Centre* last) {
  if (last - first == 1) return first->node;
  Vector3 lo = first->at, hi = first->at;
  for (const Centre* c = first + 1; c != last; ++c) {
    lo = glm::min(lo, c->at);
    hi = glm::max(hi, c->at);
  }
  const Vector3 side = hi - lo;
  const int axis = side.x >= side.y && side.x >= side.z ? 0 : (side.y >= side.z ? 1 : 2);
  Centre* mid = first + (last - first) / 2;
  std::nth_element(first, mid, last,
                   [axis](const Centre& a, const Centre& b) { return a.at[axis] < b.at[axis]; });
  const int32_t left = Build(first, mid);
  const int32_t right = Build(mid, last);
  const int32_t parent = Allocate();
  Node& p = nodes_[static_cast<size_t>(parent)];
  Node& a = nodes_[static_cast<size_t>(left)];
  Node& b = nodes_[static_cast<size_t>(right)];
  p.child1 = left;
  p.child2 = right;
  p.min = glm::min(a.min, b.min);
  p.max = glm::max(a.max, b.max);
  p.height = 1 + std::max(a.height, b.height);
  a.parent = parent;
  b.parent = parent;
  return parent;
}

void AabbTree::RemoveMany(const std::vector<int32_t>& leaves) {
  // One by one, each refit stopping where the bounds stay: cheaper than refitting the
  // union of their paths in order of height. Done together, the edits find the nodes
  // they touch still in the caches.
  for (int32_t leaf : leaves) Remove(leaf);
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
    p.height = -1;  // set by the refit below, which so always starts here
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
  Refit(parent, true);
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
    Refit(grand, false);  // a removal only shrinks boxes: no rotations
  } else {
    root_ = sibling;
    nodes_[static_cast<size_t>(sibling)].parent = kNone;
    Free(parent);
  }
}

void AabbTree::Refit(int32_t index, bool rotate) {
  while (index != kNone) {
    if (rotate) index = Balance(index);
    Node& n = nodes_[static_cast<size_t>(index)];
    const Node& a = nodes_[static_cast<size_t>(n.child1)];
    const Node& b = nodes_[static_cast<size_t>(n.child2)];
    const int32_t height = 1 + std::max(a.height, b.height);
    const Vector3 min = glm::min(a.min, b.min), max = glm::max(a.max, b.max);
    // Above a node that kept its bounds and height nothing changes: an edit deep in the
    // tree costs the few levels whose bounds it moved, not the whole way up.
    if (height == n.height && min == n.min && max == n.max) return;
    n.height = height;
    n.min = min;
    n.max = max;
    index = n.parent;
  }
}

int32_t AabbTree::Balance(int32_t ia) {
  // Of the four swaps of a child with a grandchild on the other side, the one that
  // shrinks the surface area of the changed child most, if any does: the tree's cost for
  // queries falls with every edit (rotations for height alone can make it worse).
  Node& a = nodes_[static_cast<size_t>(ia)];
  if (a.child1 == kNone || a.height < 2) return ia;
  const int32_t ib = a.child1, ic = a.child2;
  Node& b = nodes_[static_cast<size_t>(ib)];
  Node& c = nodes_[static_cast<size_t>(ic)];
  auto area = [](const Node& n) { return Area(n.min, n.max); };
  auto joined = [](const Node& x, const Node& y) {
    return Area(glm::min(x.min, y.min), glm::max(x.max, y.max));
  };
  // Swap `out` (a child of a) with the grandchild `in` under `side` (a's other child),
  // whose other child `stays`.
  int32_t bestOut = kNone, bestIn = kNone, bestSide = kNone, bestStays = kNone;
  float bestGain = 0;
  auto consider = [&](int32_t out, int32_t side, int32_t in, int32_t stays) {
    const Node& s = nodes_[static_cast<size_t>(side)];
    const float gain = area(s) - joined(nodes_[static_cast<size_t>(out)],
                                        nodes_[static_cast<size_t>(stays)]);
    if (gain > bestGain) {
      bestGain = gain;
      bestOut = out;
      bestIn = in;
      bestSide = side;
      bestStays = stays;
    }
  };
  if (c.child1 != kNone) {
    consider(ib, ic, c.child1, c.child2);
    consider(ib, ic, c.child2, c.child1);
  }
  if (b.child1 != kNone) {
    consider(ic, ib, b.child1, b.child2);
    consider(ic, ib, b.child2, b.child1);
  }
  if (bestOut == kNone) return ia;
  Node& out = nodes_[static_cast<size_t>(bestOut)];
  Node& in = nodes_[static_cast<size_t>(bestIn)];
  Node& side = nodes_[static_cast<size_t>(bestSide)];
  const Node& stays = nodes_[static_cast<size_t>(bestStays)];
  (a.child1 == bestOut ? a.child1 : a.child2) = bestIn;
  in.parent = ia;
  (side.child1 == bestIn ? side.child1 : side.child2) = bestOut;
  out.parent = bestSide;
  side.min = glm::min(out.min, stays.min);
  side.max = glm::max(out.max, stays.max);
  side.height = 1 + std::max(out.height, stays.height);
  return ia;
}

}  // namespace Platform
