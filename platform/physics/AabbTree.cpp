// The bounding-volume hierarchy's edits: a new leaf goes next to the node whose bounds
// grow least by taking it (the surface-area cost, counting what every ancestor grows),
// and on the way up each node may swap a child with a grandchild where that shrinks it.
// A rebuild splits the leaves from the top by binned surface-area costs and lays the
// nodes out depth first.
#include "platform/physics/AabbTree.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
    links_.push_back({kNone, -1, kNone});
    free_ = static_cast<int32_t>(nodes_.size() - 1);
  }
  const int32_t index = free_;
  Node& n = nodes_[static_cast<size_t>(index)];
  Link& l = links_[static_cast<size_t>(index)];
  free_ = l.parent;
  l = {kNone, 0, kNone};
  n.child1 = kNone;
  n.other = 0;
  return index;
}

void AabbTree::Free(int32_t index) {
  Link& l = links_[static_cast<size_t>(index)];
  l = {free_, -1, kNone};
  free_ = index;
}

int32_t AabbTree::AddLeaf(const Vector3& min, const Vector3& max, uint32_t item) {
  const int32_t leaf = Allocate();
  Node& n = nodes_[static_cast<size_t>(leaf)];
  n.min = min;
  n.max = max;
  n.other = item;
  int32_t handle = freeHandle_;
  if (handle == kNone) {
    handle = static_cast<int32_t>(handleNodes_.size());
    handleNodes_.push_back(leaf);
  } else {
    freeHandle_ = handleNodes_[static_cast<size_t>(handle)];
    handleNodes_[static_cast<size_t>(handle)] = leaf;
  }
  links_[static_cast<size_t>(leaf)].handle = handle;
  ++leaves_;
  ++edits_;
  return leaf;
}

int32_t AabbTree::Insert(const Vector3& min, const Vector3& max, uint32_t item) {
  const int32_t leaf = AddLeaf(min, max, item);
  InsertLeaf(leaf);
  return links_[static_cast<size_t>(leaf)].handle;
}

void AabbTree::InsertMany(const std::vector<NewLeaf>& leaves, std::vector<int32_t>& handles) {
  handles.clear();
  if ((edits_ + leaves.size()) * 4 < leaves_ + leaves.size()) {
    for (const NewLeaf& l : leaves) handles.push_back(Insert(l.min, l.max, l.item));
    return;
  }
  for (const NewLeaf& l : leaves)
    handles.push_back(links_[static_cast<size_t>(AddLeaf(l.min, l.max, l.item))].handle);
  Rebuild();
}

void AabbTree::RemoveMany(const std::vector<int32_t>& handles) {
  if ((edits_ + handles.size()) * 4 < leaves_) {
    for (int32_t handle : handles) Remove(handle);
    return;
  }
  // The rebuild reads only the live leaves: the others are just let go.
  for (int32_t handle : handles) {
    Free(static_cast<int32_t>(LeafNode(handle)));
    handleNodes_[static_cast<size_t>(handle)] = freeHandle_;
    freeHandle_ = handle;
    --leaves_;
  }
  Rebuild();
}

void AabbTree::Remove(int32_t handle) {
  const auto leaf = static_cast<int32_t>(LeafNode(handle));
  RemoveLeaf(leaf);
  Free(leaf);
  handleNodes_[static_cast<size_t>(handle)] = freeHandle_;
  freeHandle_ = handle;
  --leaves_;
  ++edits_;
}

void AabbTree::Move(int32_t handle, const Vector3& min, const Vector3& max) {
  const auto leaf = static_cast<int32_t>(LeafNode(handle));
  RemoveLeaf(leaf);
  Node& n = nodes_[static_cast<size_t>(leaf)];
  n.min = min;
  n.max = max;
  InsertLeaf(leaf);
}

void AabbTree::ReplaceChild(int32_t parent, int32_t from, int32_t to) {
  Node& p = nodes_[static_cast<size_t>(parent)];
  if (p.child1 == from) {
    p.child1 = to;
  } else {
    p.other = static_cast<uint32_t>(to);
  }
}

void AabbTree::InsertLeaf(int32_t leaf) {
  if (root_ == kNone) {
    root_ = leaf;
    links_[static_cast<size_t>(leaf)].parent = kNone;
    return;
  }
  const Vector3 lmin = nodes_[static_cast<size_t>(leaf)].min;
  const Vector3 lmax = nodes_[static_cast<size_t>(leaf)].max;
  // Down to the cheapest sibling.
  int32_t index = root_;
  while (!nodes_[static_cast<size_t>(index)].leaf()) {
    const Node& n = nodes_[static_cast<size_t>(index)];
    const float area = Area(n.min, n.max);
    const float combined = Area(glm::min(n.min, lmin), glm::max(n.max, lmax));
    const float here = 2 * combined;              // a new parent of this node and the leaf
    const float inherited = 2 * (combined - area);  // what going lower costs this node
    auto below = [&](int32_t child) {
      const Node& c = nodes_[static_cast<size_t>(child)];
      const float grown = Area(glm::min(c.min, lmin), glm::max(c.max, lmax));
      return (c.leaf() ? grown : grown - Area(c.min, c.max)) + inherited;
    };
    const float cost1 = below(n.child1);
    const float cost2 = below(n.child2());
    if (here < cost1 && here < cost2) break;
    index = cost1 < cost2 ? n.child1 : n.child2();
  }
  const int32_t sibling = index;
  const int32_t oldParent = links_[static_cast<size_t>(sibling)].parent;
  const int32_t parent = Allocate();  // may move the nodes: no references held across it
  {
    Node& p = nodes_[static_cast<size_t>(parent)];
    const Node& s = nodes_[static_cast<size_t>(sibling)];
    p.min = glm::min(s.min, lmin);
    p.max = glm::max(s.max, lmax);
    p.child1 = sibling;
    p.other = static_cast<uint32_t>(leaf);
    // The height is set by the refit below, which so always starts here.
    links_[static_cast<size_t>(parent)] = {oldParent, -1, kNone};
  }
  if (oldParent != kNone) {
    ReplaceChild(oldParent, sibling, parent);
  } else {
    root_ = parent;
  }
  links_[static_cast<size_t>(sibling)].parent = parent;
  links_[static_cast<size_t>(leaf)].parent = parent;
  Refit(parent, true);
}

void AabbTree::RemoveLeaf(int32_t leaf) {
  if (leaf == root_) {
    root_ = kNone;
    return;
  }
  const int32_t parent = links_[static_cast<size_t>(leaf)].parent;
  const Node& p = nodes_[static_cast<size_t>(parent)];
  const int32_t grand = links_[static_cast<size_t>(parent)].parent;
  const int32_t sibling = p.child1 == leaf ? p.child2() : p.child1;
  if (grand != kNone) {
    ReplaceChild(grand, parent, sibling);
    links_[static_cast<size_t>(sibling)].parent = grand;
    Free(parent);
    Refit(grand, false);  // a removal only shrinks boxes: no rotations
  } else {
    root_ = sibling;
    links_[static_cast<size_t>(sibling)].parent = kNone;
    Free(parent);
  }
}

void AabbTree::Refit(int32_t index, bool rotate) {
  while (index != kNone) {
    if (rotate) index = Balance(index);
    Node& n = nodes_[static_cast<size_t>(index)];
    Link& l = links_[static_cast<size_t>(index)];
    const Node& a = nodes_[static_cast<size_t>(n.child1)];
    const Node& b = nodes_[static_cast<size_t>(n.child2())];
    const int32_t height = 1 + std::max(links_[static_cast<size_t>(n.child1)].height,
                                        links_[static_cast<size_t>(n.child2())].height);
    const Vector3 min = glm::min(a.min, b.min), max = glm::max(a.max, b.max);
    // Above a node that kept its bounds and height nothing changes: an edit deep in the
    // tree costs the few levels whose bounds it moved, not the whole way up.
    if (height == l.height && min == n.min && max == n.max) return;
    l.height = height;
    n.min = min;
    n.max = max;
    index = l.parent;
  }
}

int32_t AabbTree::Balance(int32_t ia) {
  // Of the four swaps of a child with a grandchild on the other side, the one that
  // shrinks the surface area of the changed child most, if any does: the tree's cost for
  // queries falls with every edit (rotations for height alone can make it worse).
  const Node& a = nodes_[static_cast<size_t>(ia)];
  if (a.leaf() || links_[static_cast<size_t>(ia)].height < 2) return ia;
  const int32_t ib = a.child1, ic = a.child2();
  const Node& b = nodes_[static_cast<size_t>(ib)];
  const Node& c = nodes_[static_cast<size_t>(ic)];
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
  if (!c.leaf()) {
    consider(ib, ic, c.child1, c.child2());
    consider(ib, ic, c.child2(), c.child1);
  }
  if (!b.leaf()) {
    consider(ic, ib, b.child1, b.child2());
    consider(ic, ib, b.child2(), b.child1);
  }
  if (bestOut == kNone) return ia;
  ReplaceChild(ia, bestOut, bestIn);
  links_[static_cast<size_t>(bestIn)].parent = ia;
  ReplaceChild(bestSide, bestIn, bestOut);
  links_[static_cast<size_t>(bestOut)].parent = bestSide;
  Node& side = nodes_[static_cast<size_t>(bestSide)];
  const Node& out = nodes_[static_cast<size_t>(bestOut)];
  const Node& stays = nodes_[static_cast<size_t>(bestStays)];
  side.min = glm::min(out.min, stays.min);
  side.max = glm::max(out.max, stays.max);
  links_[static_cast<size_t>(bestSide)].height =
      1 + std::max(links_[static_cast<size_t>(bestOut)].height,
                   links_[static_cast<size_t>(bestStays)].height);
  return ia;
}

// ---------------------------------------------------------------------------------
// Building from the top

namespace {

struct BuildItem {
  Vector3 min, max;
  Vector3 centre;
  uint32_t item;
  int32_t handle;
};

struct Bin {
  Vector3 min{std::numeric_limits<float>::infinity()};
  Vector3 max{-std::numeric_limits<float>::infinity()};
  uint32_t count = 0;
  void Take(const Vector3& lo, const Vector3& hi) {
    min = glm::min(min, lo);
    max = glm::max(max, hi);
    ++count;
  }
  void Take(const Bin& other) {
    min = glm::min(min, other.min);
    max = glm::max(max, other.max);
    count += other.count;
  }
};

constexpr int kBins = 12;

int BinOf(float centre, float low, float scale) {
  const int b = static_cast<int>((centre - low) * scale);
  return b < 0 ? 0 : b >= kBins ? kBins - 1 : b;
}

// Orders items[begin, end) into two runs and returns where the second begins: the split
// of the centres into bins along their widest axis whose two sides' areas times their
// counts sum least; halves by position when the centres cannot be told apart.
uint32_t Split(std::vector<BuildItem>& items, uint32_t begin, uint32_t end) {
  Vector3 low(std::numeric_limits<float>::infinity()), high(-std::numeric_limits<float>::infinity());
  for (uint32_t i = begin; i < end; ++i) {
    low = glm::min(low, items[i].centre);
    high = glm::max(high, items[i].centre);
  }
  float bestCost = std::numeric_limits<float>::infinity();
  int bestBin = -1;
  // The axis the centres spread most along (trying all three built trees no faster to
  // walk, at nearly three times the cost).
  const Vector3 spread = high - low;
  const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : spread.y >= spread.z ? 1 : 2;
  const float extent = spread[axis];
  if (extent > 0 && std::isfinite(extent)) {
    const float scale = static_cast<float>(kBins) / extent;
    Bin bins[kBins];
    for (uint32_t i = begin; i < end; ++i)
      bins[BinOf(items[i].centre[axis], low[axis], scale)].Take(items[i].min, items[i].max);
    Bin right[kBins];  // right[b]: bins b.. together
    right[kBins - 1] = bins[kBins - 1];
    for (int b = kBins - 2; b >= 0; --b) {
      right[b] = right[b + 1];
      right[b].Take(bins[b]);
    }
    Bin left;
    for (int b = 0; b + 1 < kBins; ++b) {
      left.Take(bins[b]);
      const Bin& r = right[b + 1];
      if (left.count == 0 || r.count == 0) continue;
      const float cost = Area(left.min, left.max) * static_cast<float>(left.count) +
                         Area(r.min, r.max) * static_cast<float>(r.count);
      if (cost < bestCost) {
        bestCost = cost;
        bestBin = b;
      }
    }
  }
  if (bestBin >= 0) {
    const float scale = static_cast<float>(kBins) / extent;
    const auto mid = std::partition(items.begin() + begin, items.begin() + end, [&](const BuildItem& it) {
      return BinOf(it.centre[axis], low[axis], scale) <= bestBin;
    });
    const auto at = static_cast<uint32_t>(mid - items.begin());
    if (at > begin && at < end) return at;
  }
  return begin + (end - begin) / 2;
}

}  // namespace

void AabbTree::Optimize() {
  if (edits_ == 0 || edits_ * 4 < leaves_) return;
  Rebuild();
}

void AabbTree::Rebuild() {
  edits_ = 0;
  std::vector<BuildItem> items;
  items.reserve(leaves_);
  for (size_t i = 0; i < nodes_.size(); ++i) {
    const Node& n = nodes_[i];
    if (n.leaf() && links_[i].height == 0) {
      items.push_back({n.min, n.max, (n.min + n.max) * 0.5f, n.other, links_[i].handle});
    }
  }
  nodes_.clear();
  links_.clear();
  free_ = kNone;
  root_ = kNone;
  if (items.empty()) return;
  nodes_.reserve(2 * items.size() - 1);
  links_.reserve(2 * items.size() - 1);
  // Depth first, the first child before the second: a node's first child is the next node.
  struct Task {
    uint32_t begin, end;
    int32_t parent;
    bool second;
  };
  std::vector<Task> tasks;
  tasks.push_back({0, static_cast<uint32_t>(items.size()), kNone, false});
  while (!tasks.empty()) {
    const Task t = tasks.back();
    tasks.pop_back();
    const auto index = static_cast<int32_t>(nodes_.size());
    nodes_.push_back({});
    links_.push_back({t.parent, 0, kNone});
    if (t.parent == kNone) {
      root_ = index;
    } else if (t.second) {
      nodes_[static_cast<size_t>(t.parent)].other = static_cast<uint32_t>(index);
    } else {
      nodes_[static_cast<size_t>(t.parent)].child1 = index;
    }
    if (t.end - t.begin == 1) {
      const BuildItem& it = items[t.begin];
      nodes_.back() = {it.min, kNone, it.max, it.item};
      links_.back().handle = it.handle;
      handleNodes_[static_cast<size_t>(it.handle)] = index;
      continue;
    }
    const uint32_t mid = Split(items, t.begin, t.end);
    tasks.push_back({mid, t.end, index, true});
    tasks.push_back({t.begin, mid, index, false});
  }
  // Bounds and heights from the leaves up: every child lies after its parent.
  for (size_t i = nodes_.size(); i-- > 0;) {
    Node& n = nodes_[i];
    if (n.leaf()) continue;
    const auto c1 = static_cast<size_t>(n.child1), c2 = static_cast<size_t>(n.child2());
    n.min = glm::min(nodes_[c1].min, nodes_[c2].min);
    n.max = glm::max(nodes_[c1].max, nodes_[c2].max);
    links_[i].height = 1 + std::max(links_[c1].height, links_[c2].height);
  }
}

}  // namespace Platform
