// The bounding-volume hierarchy: what box queries and ray walks find against a test of
// every leaf, through inserts, moves, removals and rebuilds, and that it stays balanced.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/physics/AabbTree.h"

using namespace Platform;

namespace {

struct Box {
  Vector3 min, max;
  int32_t leaf = AabbTree::kNone;
};

bool Meets(const Box& b, const Vector3& min, const Vector3& max) {
  return b.min.x <= max.x && b.max.x >= min.x && b.min.y <= max.y && b.max.y >= min.y &&
         b.min.z <= max.z && b.max.z >= min.z;
}

// What a box query of the tree finds (sorted), and what a test of every live leaf finds.
std::pair<std::vector<uint32_t>, std::vector<uint32_t>> QueryBoth(const AabbTree& tree,
                                                                 const std::vector<Box>& boxes,
                                                                 const Box& probe) {
  std::vector<uint32_t> found, expected;
  tree.Query(probe.min, probe.max, [&](uint32_t item) { found.push_back(item); });
  for (uint32_t i = 0; i < boxes.size(); ++i)
    if (boxes[i].leaf != AabbTree::kNone && Meets(boxes[i], probe.min, probe.max)) expected.push_back(i);
  std::sort(found.begin(), found.end());
  return {found, expected};
}

TEST(AabbTreeTest, QueriesAndRaysFindWhatATestOfEveryLeafFinds) {
  std::mt19937 rng(5);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  auto randomBox = [&] {
    // Mostly small things along a long track, a few long walls.
    const Vector3 c(uniform(-5, 5), uniform(0, 3), uniform(0, 400));
    const Vector3 h = rng() % 50 == 0 ? Vector3(uniform(5, 20), 1, 0.3f)
                                       : Vector3(uniform(0.1f, 1), uniform(0.1f, 1), uniform(0.1f, 1));
    return Box{c - h, c + h};
  };
  AabbTree tree;
  std::vector<Box> boxes;
  for (uint32_t i = 0; i < 3000; ++i) {
    boxes.push_back(randomBox());
    boxes.back().leaf = tree.Insert(boxes.back().min, boxes.back().max, i);
  }
  auto check = [&](const char* stage) {
    size_t live = 0;
    for (const Box& b : boxes) live += b.leaf != AabbTree::kNone;
    // Balanced: far below the leaf count, within a small factor of its logarithm.
    EXPECT_LE(tree.height(), static_cast<int>(3 * std::log2(static_cast<double>(live)) + 2)) << stage;
    for (int q = 0; q < 200; ++q) {
      std::vector<uint32_t> found, expected;
      std::tie(found, expected) = QueryBoth(tree, boxes, randomBox());
      ASSERT_EQ(found, expected) << stage << ", query " << q;
      // A downward ray of reach 10 from above the track meets exactly the boxes under it.
      const Vector3 origin(uniform(-5, 5), 6, uniform(0, 400));
      const Vector3 dir(0, -1, 0), inv(INFINITY, -1, INFINITY);
      float reach = 10;
      found.clear();
      expected.clear();
      tree.Ray(origin, dir, inv, reach, [&](uint32_t item) { found.push_back(item); });
      for (uint32_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].leaf != AabbTree::kNone &&
            Meets(boxes[i], origin - Vector3(0, 10, 0), origin))
          expected.push_back(i);
      std::sort(found.begin(), found.end());
      ASSERT_EQ(found, expected) << stage << ", ray " << q;
    }
  };
  check("built");
  // A batch of inserts makes the next Optimize build it again; handles keep their boxes.
  tree.Optimize();
  for (uint32_t i = 0; i < boxes.size(); ++i) {
    ASSERT_EQ(tree.node(boxes[i].leaf).min, boxes[i].min) << i;
    ASSERT_EQ(tree.node(boxes[i].leaf).max, boxes[i].max) << i;
  }
  EXPECT_LE(tree.height(), static_cast<int>(2 * std::log2(3000.0) + 2));
  check("rebuilt");
  for (int round = 0; round < 3; ++round) {
    for (uint32_t i = static_cast<uint32_t>(round); i < boxes.size(); i += 3) {
      Box& b = boxes[i];
      if (b.leaf == AabbTree::kNone) {
        b = randomBox();
        b.leaf = tree.Insert(b.min, b.max, i);
      } else if (i % 7 == 0) {
        tree.Remove(b.leaf);
        b.leaf = AabbTree::kNone;
      } else {
        const Vector3 step(uniform(-2, 2), 0, uniform(-2, 2));
        b.min += step;
        b.max += step;
        tree.Move(b.leaf, b.min, b.max);
      }
    }
    check("after a round of changes");
    // Edits go on in a rebuilt tree as in a grown one.
    if (round == 1) {
      tree.Rebuild();
      check("rebuilt after changes");
    }
  }
  for (Box& b : boxes)
    if (b.leaf != AabbTree::kNone) tree.Remove(b.leaf);
  EXPECT_TRUE(tree.empty());
  tree.Rebuild();
  EXPECT_TRUE(tree.empty());
}

// Rebuilds of leaves whose centres cannot be split (all alike), of one leaf, and of
// centres spaced ever wider, each walked against a test of every leaf.
TEST(AabbTreeTest, ARebuildOfAwkwardLeavesFindsWhatATestOfEveryLeafFinds) {
  struct Case {
    const char* name;
    std::vector<Box> boxes;
  };
  std::vector<Case> cases(3);
  cases[0].name = "alike";
  for (int i = 0; i < 100; ++i) cases[0].boxes.push_back({Vector3(-1), Vector3(1)});
  cases[1].name = "one";
  cases[1].boxes.push_back({Vector3(2, 0, 0), Vector3(3, 1, 1)});
  cases[2].name = "spaced ever wider";
  for (int i = 0; i < 60; ++i) {
    const float x = std::ldexp(1.0f, i / 2) - 1;
    cases[2].boxes.push_back({Vector3(x, 0, 0), Vector3(x + 0.5f, 1, 1)});
  }
  for (Case& c : cases) {
    AabbTree tree;
    for (uint32_t i = 0; i < c.boxes.size(); ++i)
      c.boxes[i].leaf = tree.Insert(c.boxes[i].min, c.boxes[i].max, i);
    tree.Rebuild();
    EXPECT_EQ(tree.size(), c.boxes.size()) << c.name;
    for (const Box& probe : {Box{Vector3(-10), Vector3(1e6f)}, Box{Vector3(0), Vector3(0.2f)},
                             Box{Vector3(100, 0, 0), Vector3(5000, 1, 1)}}) {
      std::vector<uint32_t> found, expected;
      tree.Query(probe.min, probe.max, [&](uint32_t item) { found.push_back(item); });
      for (uint32_t i = 0; i < c.boxes.size(); ++i)
        if (Meets(c.boxes[i], probe.min, probe.max)) expected.push_back(i);
      std::sort(found.begin(), found.end());
      EXPECT_EQ(found, expected) << c.name;
    }
    // A ray along x through every box, and one that passes beside them all.
    for (float y : {0.5f, 3.0f}) {
      std::vector<uint32_t> found, expected;
      float reach = 1e9f;
      tree.Ray(Vector3(-5, y, 0.5f), Vector3(1, 0, 0), Vector3(1, INFINITY, INFINITY), reach,
               [&](uint32_t item) { found.push_back(item); });
      for (uint32_t i = 0; i < c.boxes.size(); ++i)
        if (Meets(c.boxes[i], Vector3(-5, y, 0.5f), Vector3(1e9f, y, 0.5f))) expected.push_back(i);
      std::sort(found.begin(), found.end());
      EXPECT_EQ(found, expected) << c.name << ", ray at y " << y;
    }
    for (const Box& b : c.boxes) tree.Remove(b.leaf);
    EXPECT_TRUE(tree.empty()) << c.name;
  }
}

// Many leaves in or out at once (the tree built again) and a few (one by one), into an
// empty tree and a populated one. Against a test of every leaf.
TEST(AabbTreeTest, ManyLeavesInAndOutAtOnceFindWhatATestOfEveryLeafFinds) {
  std::mt19937 rng(11);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  auto randomBox = [&] {
    const Vector3 c(uniform(-5, 5), uniform(0, 3), uniform(0, 400));
    const Vector3 h(uniform(0.1f, 1), uniform(0.1f, 1), uniform(0.1f, 1));
    return Box{c - h, c + h};
  };
  AabbTree tree;
  std::vector<Box> boxes(2400);
  auto insertMany = [&](uint32_t from, uint32_t to) {
    std::vector<AabbTree::NewLeaf> leaves;
    for (uint32_t i = from; i < to; ++i) {
      boxes[i] = randomBox();
      leaves.push_back({boxes[i].min, boxes[i].max, i});
    }
    std::vector<int32_t> handles;
    tree.InsertMany(leaves, handles);
    ASSERT_EQ(handles.size(), leaves.size());
    for (uint32_t i = from; i < to; ++i) boxes[i].leaf = handles[i - from];
  };
  auto removeMany = [&](uint32_t every, uint32_t offset) {
    std::vector<int32_t> leaves;
    for (uint32_t i = offset; i < boxes.size(); i += every)
      if (boxes[i].leaf != AabbTree::kNone) {
        leaves.push_back(boxes[i].leaf);
        boxes[i].leaf = AabbTree::kNone;
      }
    tree.RemoveMany(leaves);
  };
  auto check = [&](const char* stage) {
    size_t live = 0;
    for (const Box& b : boxes) live += b.leaf != AabbTree::kNone;
    EXPECT_EQ(tree.size(), live) << stage;
    if (live > 1) {
      EXPECT_LE(tree.height(), static_cast<int>(3 * std::log2(static_cast<double>(live)) + 2)) << stage;
    }
    for (int q = 0; q < 150; ++q) {
      auto [found, expected] = QueryBoth(tree, boxes, randomBox());
      ASSERT_EQ(found, expected) << stage << ", query " << q;
    }
  };
  insertMany(0, 1200);
  check("many into an empty tree");
  for (uint32_t i = 1200; i < 1800; ++i) {
    boxes[i] = randomBox();
    boxes[i].leaf = tree.Insert(boxes[i].min, boxes[i].max, i);
  }
  tree.Rebuild();
  insertMany(1800, 1810);
  check("a few into a big tree");
  insertMany(1810, 2400);
  check("many into a populated tree");
  removeMany(2, 0);
  check("every other leaf out at once");
  removeMany(97, 1);
  check("a few out");
  insertMany(0, 1);
  check("a single leaf");
  removeMany(1, 0);
  EXPECT_TRUE(tree.empty());
  EXPECT_EQ(tree.size(), 0u);
  insertMany(0, 300);
  check("many after it emptied");
  boxes[300] = randomBox();
  boxes[300].leaf = tree.Insert(boxes[300].min, boxes[300].max, 300);
  tree.Move(boxes[0].leaf, boxes[0].min + Vector3(0, 0, 50), boxes[0].max + Vector3(0, 0, 50));
  boxes[0].min.z += 50;
  boxes[0].max.z += 50;
  tree.Remove(boxes[1].leaf);
  boxes[1].leaf = AabbTree::kNone;
  check("edited one by one after");
}

}  // namespace
