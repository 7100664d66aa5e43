// Ray casts: the nearest hit with its point, normal and collider; misses by distance,
// layer and trigger filter; rays that start inside a collider; bad directions.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/Runtime.h"
#include "platform/app/Math.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Shapes.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {

// Casts rays into a small fixed scene and compares the hits with values worked out by hand, or
// with a slow pass over every collider that the test computes itself. SetUp places a floor, a
// turned crate, a ball and a trigger zone, and the tests add their own objects to these. Several
// tests change the scene and cast again without running a frame, because a cast has to see poses
// and fields as they are at that moment.
class RaycastTest : public Testing::EngineTest {
 protected:
  // The floor's top is at y = 0 and reaches 10 units from the origin along x and z. Crate and ball
  // both stand on it with their tops at y = 2. The zone floats from y = 1 to y = 3 around z = 5
  // and is the sole trigger and the sole object on layer 4.
  void SetUp() override {
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>(Vector3(20, 1, 20));
    crate.transform().SetPosition({3, 1, 0});
    crate.transform().SetRotation(Math::Euler(0, 30, 0));
    crate.AddComponent<BoxCollider>(Vector3(2, 2, 2));
    ball.transform().SetPosition({-3, 1, 0});
    ball.AddComponent<SphereCollider>(1.0f);
    zone.transform().SetPosition({0, 2, 5});
    zone.AddComponent<BoxCollider>(Vector3(2, 2, 2), true);
    zone.SetLayer(4);
  }
  SceneObject& floor = SceneObject::Create("Floor");
  SceneObject& crate = SceneObject::Create("Crate");
  SceneObject& ball = SceneObject::Create("Ball");
  SceneObject& zone = SceneObject::Create("Zone");
};

TEST_F(RaycastTest, HitsAndMisses) {
  struct Case {
    const char* name;
    Vector3 origin, direction;
    float maxDistance;
    int layers;
    QueryTriggers triggers;
    const char* hit;  // null for a miss
    Vector3 point, normal;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const int all = Physics::kAllLayers;
  const auto C = QueryTriggers::Collide;
  // The floor lies 3 below an origin at y = 3, so a limit of 2.9 misses and exactly 3 still hits.
  // A collider that contains the origin is passed over: from the ball's centre the ray goes on to
  // the floor. An origin lying on the floor's surface does count, at distance 0.
  const Case cases[] = {
      {"down onto the floor", {0, 3, -5}, {0, -1, 0}, inf, all, C, "Floor", {0, 0, -5}, {0, 1, 0}},
      {"down onto the turned crate",
       {3, 5, 0},
       {0, -2, 0},
       inf,
       all,
       C,
       "Crate",
       {3, 2, 0},
       {0, 1, 0}},
      {"sideways into the ball",
       {-8, 1, 0},
       {1, 0, 0},
       inf,
       all,
       C,
       "Ball",
       {-4, 1, 0},
       {-1, 0, 0}},
      {"too short to reach", {0, 3, -5}, {0, -1, 0}, 2.9f, all, C, nullptr, {}, {}},
      {"just long enough", {0, 3, -5}, {0, -1, 0}, 3.0f, all, C, "Floor", {0, 0, -5}, {0, 1, 0}},
      {"from inside the ball: the floor below",
       {-3, 1, 0},
       {0, -1, 0},
       inf,
       all,
       C,
       "Floor",
       {-3, 0, 0},
       {0, 1, 0}},
      {"from inside the crate: it is not hit", {3, 1, 0}, {0, 0, 1}, inf, all, C, nullptr, {}, {}},
      {"the trigger zone is hit", {0, 5, 5}, {0, -1, 0}, inf, all, C, "Zone", {0, 3, 5}, {0, 1, 0}},
      {"triggers ignored",
       {0, 5, 5},
       {0, -1, 0},
       inf,
       all,
       QueryTriggers::Ignore,
       "Floor",
       {0, 0, 5},
       {0, 1, 0}},
      {"layer 4 masked out",
       {0, 5, 5},
       {0, -1, 0},
       inf,
       ~(1 << 4),
       C,
       "Floor",
       {0, 0, 5},
       {0, 1, 0}},
      {"only layer 4", {0, 3, -5}, {0, -1, 0}, inf, 1 << 4, C, nullptr, {}, {}},
      {"upward into the sky", {0, 3, -5}, {0, 1, 0}, inf, all, C, nullptr, {}, {}},
      {"from the floor's surface",
       {0, 0, -5},
       {0, -1, 0},
       inf,
       all,
       C,
       "Floor",
       {0, 0, -5},
       {0, 1, 0}},
  };
  for (const Case& c : cases) {
    auto hit = Physics::Raycast(c.origin, c.direction, c.maxDistance, c.layers, c.triggers);
    if (!c.hit) {
      // The message reads the hit only when the expectation fails, which is when there is one.
      EXPECT_FALSE(hit) << c.name << ": hit " << hit->collider->name();
      continue;
    }
    ASSERT_TRUE(hit) << c.name;
    EXPECT_EQ(hit->collider->name(), c.hit) << c.name;
    EXPECT_NEAR(glm::length(hit->point - c.point), 0, 1e-4f) << c.name;
    EXPECT_NEAR(glm::length(hit->normal - c.normal), 0, 1e-4f) << c.name;
    // Distance is in world units, not in multiples of the direction. The crate row casts along (0,
    // -2, 0) from y = 5 to y = 2 and must report 3, not 1.5.
    EXPECT_NEAR(hit->distance, glm::length(c.point - c.origin), 1e-4f) << c.name;
  }
}

TEST_F(RaycastTest, SeesObjectsMovedThisFrameAndRejectsBadDirections) {
  ball.transform().SetPosition({0, 1, -5});  // no physics step since
  auto hit = Physics::Raycast({0, 3, -5}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->name(), "Ball");
  // The ball's centre is now at y = 1 with radius 1, so the ray meets it at 2. At its old place
  // the ray would have reached the floor at 0.
  EXPECT_NEAR(hit->point.y, 2, 1e-4f);

  // Each bad cast returns no hit and logs one error, which gives the count of two below.
  EXPECT_FALSE(Physics::Raycast({0, 3, 0}, {0, 0, 0}));
  EXPECT_FALSE(Physics::Raycast({0, NAN, 0}, {0, -1, 0}));
  EXPECT_EQ(log->Count(LogLevel::Error), 2u);
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "Failed to cast a ray: the origin and the direction must be finite "
                            "and the direction not zero."));
}

// While a second runtime (with its own physics world) is alive, and after it is gone,
// each world sees what moved in it.
TEST_F(RaycastTest, EachOfTwoLiveWorldsSeesItsOwnChanges) {
  auto hitName = [](const Vector3& origin) {
    auto hit = Physics::Raycast(origin, {0, -1, 0}, 10);
    return hit ? hit->collider->name() : std::string("none");
  };
  EXPECT_EQ(hitName({-3, 5, 0}), "Ball");
  {
    Runtime second;
    SceneObject& post = SceneObject::Create("Post");
    post.AddComponent<BoxCollider>(Vector3(1, 1, 1));
    EXPECT_EQ(hitName({0, 5, 0}), "Post");
    post.transform().SetPosition({4, 0, 0});
    EXPECT_EQ(hitName({0, 5, 0}), "none");
    EXPECT_EQ(hitName({4, 5, 0}), "Post");
    ball.transform().SetPosition({-3, 1, 8});  // a move in the first runtime's world
  }
  EXPECT_EQ(hitName({-3, 5, 0}), "Floor");
  EXPECT_EQ(hitName({-3, 5, 8}), "Ball");
  ball.transform().SetPosition({-3, 1, -8});
  EXPECT_EQ(hitName({-3, 5, 8}), "Floor");
}

// Between two casts of one frame, with no physics step in between: every kind of change
// that moves, resizes or filters a collider is seen by the second cast.
TEST_F(RaycastTest, SeesEveryChangeMadeSinceThePreviousCast) {
  SceneObject& holder = SceneObject::Create("Holder");
  SceneObject& child = SceneObject::Create("Child");
  child.transform().SetParent(&holder.transform());
  child.transform().SetLocalPosition({0, 1, -9});
  auto& box = child.AddComponent<BoxCollider>(Vector3(1, 1, 1));
  const Vector3 origin(0, 10, -9), down(0, -1, 0);
  struct Case {
    const char* name;
    void (*change)(SceneObject& holder, SceneObject& child, BoxCollider& box);
    const char* hit;
    float y;  // of the hit point
  };
  const Case cases[] = {
      {"as built", [](SceneObject&, SceneObject&, BoxCollider&) {}, "Child", 1.5f},
      {"parent moved up",
       [](SceneObject& h, SceneObject&, BoxCollider&) {
         h.transform().SetPosition({0, 1, 0});
       },
       "Child", 2.5f},
      {"parent scaled",
       [](SceneObject& h, SceneObject&, BoxCollider&) {
         h.transform().SetLocalScale({1, 3, 1});
       },
       "Child", 5.5f},  // child at 1 + 3 * 1, half height 1.5
      {"box grown",
       [](SceneObject& h, SceneObject&, BoxCollider& b) {
         h.transform().SetLocalScale({1, 1, 1});
         b.SetSize(Vector3(1, 2, 1));
       },
       "Child", 3.0f},
      {"centre raised",
       [](SceneObject&, SceneObject&, BoxCollider& b) {
         b.SetCenter({0, 0.5f, 0});
       },
       "Child", 3.5f},
      {"made a trigger", [](SceneObject&, SceneObject&, BoxCollider& b) { b.SetIsTrigger(true); },
       "Floor", 0.0f},
      {"solid again, on layer 4",
       [](SceneObject&, SceneObject& c, BoxCollider& b) {
         b.SetIsTrigger(false);
         c.SetLayer(4);
       },
       "Floor", 0.0f},
      {"layer 0, unparented in place",
       [](SceneObject&, SceneObject& c, BoxCollider&) {
         c.SetLayer(0);
         c.transform().SetParent(nullptr, true);
       },
       "Child", 3.5f},
      {"moved aside by Translate",
       [](SceneObject&, SceneObject& c, BoxCollider&) {
         c.transform().Translate({5, 0, 0});
       },
       "Floor", 0.0f},
      {"back under the ray",
       [](SceneObject&, SceneObject& c, BoxCollider&) { c.transform().SetPosition({0, 2, -9}); },
       "Child", 3.5f},
      {"turned on its side",  // the centre's offset turns toward z, the height is the depth
       [](SceneObject&, SceneObject& c, BoxCollider&) {
         c.transform().SetLocalRotation(Math::Euler(90, 0, 0));
       },
       "Child", 2.5f},
  };
  for (const Case& c : cases) {
    c.change(holder, child, box);
    auto hit = Physics::Raycast(origin, down, 100, ~(1 << 4), QueryTriggers::Ignore);
    ASSERT_TRUE(hit) << c.name;
    EXPECT_EQ(hit->collider->name(), c.hit) << c.name;
    EXPECT_NEAR(hit->point.y, c.y, 1e-4f) << c.name;
  }
}

// Casts pick their candidates from an index over the colliders' bounds; the answer must be
// the one a pass over every collider gives: the nearest exact hit among those the layer and
// trigger filters let through. A few hundred boxes, turned boxes, spheres and long walls,
// some under a scaled and turned parent; rays of every length and direction, cast again
// after colliders moved, changed size, went away or came.
TEST_F(RaycastTest, FindsWhatAPassOverEveryColliderFinds) {
  std::mt19937 rng(7);
  auto uniform = [&](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
  };
  SceneObject& holder = SceneObject::Create("Holder");
  holder.transform().SetPosition({2, 1, -4});
  holder.transform().SetRotation(Math::Euler(0, 40, 0));
  holder.transform().SetLocalScale({1.5f, 1.5f, 1.5f});
  std::vector<SceneObject*> objects;
  auto add = [&](int i) {
    SceneObject& o = SceneObject::Create("Thing " + std::to_string(i),
                                         i % 5 == 0 ? &holder.transform() : nullptr);
    o.transform().SetLocalPosition({uniform(-25, 25), uniform(-1, 6), uniform(-25, 25)});
    if (i % 3 == 0) o.transform().SetLocalRotation(Math::Euler(uniform(0, 90), uniform(0, 90), 0));
    const bool trigger = i % 7 == 0;
    if (i % 4 == 0) {
      o.AddComponent<SphereCollider>(uniform(0.2f, 1.5f), trigger)
          .SetCenter({0, uniform(-0.5f, 0.5f), 0});
    } else if (i % 50 == 1) {
      o.AddComponent<BoxCollider>(Vector3(uniform(30, 60), 3, 0.5f), trigger);  // a long wall
    } else {
      o.AddComponent<BoxCollider>(Vector3(uniform(0.2f, 3), uniform(0.2f, 3), uniform(0.2f, 3)),
                                  trigger);
    }
    o.SetLayer(i % 3);
    objects.push_back(&o);
  };
  for (int i = 0; i < 300; ++i) add(i);

  // What a pass over every collider answers, from the poses and fields as they are now.
  auto expected = [&](const Vector3& origin, const Vector3& dir, float maxDistance, int layers,
                      QueryTriggers triggers) {
    std::optional<std::pair<float, const Collider*>> best;
    for (Collider* c : FindObjectsOfType<Collider>()) {
      if (!c->isActiveAndEnabled() || ((1 << c->sceneObject().layer()) & layers) == 0) continue;
      if (triggers == QueryTriggers::Ignore && c->isTrigger()) continue;
      const Transform& t = c->transform();
      Shapes::Volume v;
      const Vector3 scale = t.lossyScale();
      v.center = t.position() + t.rotation() * (scale * c->center());
      if (auto* box = dynamic_cast<BoxCollider*>(c)) {
        const glm::mat3 m = glm::mat3_cast(t.rotation());
        for (int k = 0; k < 3; ++k) v.axis[k] = m[k];
        v.half = glm::abs(scale * box->size()) * 0.5f;
      } else {
        v.box = false;
        v.radius = static_cast<SphereCollider*>(c)->radius() * std::max({scale.x, scale.y, scale.z});
      }
      Shapes::UpdateBounds(v);
      auto hit = Shapes::Raycast(v, origin, dir, maxDistance);
      if (hit && (!best || hit->distance < best->first)) best = std::make_pair(hit->distance, c);
    }
    return best;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const float lengths[] = {0.1f, 6, 40, inf};
  int hits = 0, casts = 0;
  auto castMany = [&](const char* stage) {
    for (int r = 0; r < 150; ++r) {
      const Vector3 origin(uniform(-30, 30), uniform(-2, 10), uniform(-30, 30));
      Vector3 dir =
          r % 3 == 0 ? Vector3(0, -1, 0) : Vector3(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1));
      if (r % 10 == 1) dir = Vector3(0, 0, 1);
      const float maxDistance = lengths[r % 4];
      const int layers = r % 5 == 0 ? 0b101 : Physics::kAllLayers;
      const QueryTriggers triggers = r % 2 ? QueryTriggers::Ignore : QueryTriggers::Collide;
      auto want = expected(origin, glm::normalize(dir), maxDistance, layers, triggers);
      auto got = Physics::Raycast(origin, dir, maxDistance, layers, triggers);
      ++casts;
      ASSERT_EQ(got.has_value(), want.has_value()) << stage << ", ray " << r;
      if (!got) continue;
      ++hits;
      EXPECT_EQ(got->collider, want->second) << stage << ", ray " << r;
      // The tree keeps each collider's volume from its own sync; a grazing hit far away
      // may move by a few float steps of the distance.
      EXPECT_NEAR(got->distance, want->first, std::max(1e-4f, 1e-5f * want->first))
          << stage << ", ray " << r;
    }
  };
  castMany("as built");
  Frame();
  castMany("after a step");
  for (int i = 0; i < 300; i += 3) {
    objects[static_cast<size_t>(i)]->transform().Translate({uniform(-8, 8), 0, uniform(-8, 8)});
  }
  holder.transform().SetPosition({-3, 0.5f, 6});
  castMany("after moves in the frame");
  for (int i = 2; i < 300; i += 11) {
    if (auto* box = objects[static_cast<size_t>(i)]->GetComponent<BoxCollider>()) box->SetSize(box->size() * 3.0f);
  }
  castMany("after boxes grew with nothing moved");
  for (int i = 1; i < 300; i += 4) DestroyImmediate(objects[static_cast<size_t>(i)]);
  for (int i = 300; i < 360; ++i) add(i);
  castMany("after some went and others came");
  Frame();
  castMany("after the next step");
  // A copy of a template comes alive in one go (its colliders join the hierarchy
  // together), then a frame's teardown takes many out together.
  SceneObject& kit = SceneObject::Create("Kit");
  kit.SetActive(false);
  for (int i = 0; i < 80; ++i) {
    SceneObject& part = SceneObject::Create("Piece", &kit.transform());
    part.transform().SetLocalPosition({uniform(-20, 20), uniform(-1, 5), uniform(-20, 20)});
    if (i % 2 == 0) {
      part.AddComponent<SphereCollider>(uniform(0.2f, 1.5f), i % 6 == 0);
    } else {
      part.AddComponent<BoxCollider>(Vector3(uniform(0.2f, 3), uniform(0.2f, 3), uniform(0.2f, 3)));
    }
  }
  SceneObject& copy = Instantiate(kit, Vector3(1, 0.5f, -2), Math::Euler(0, 25, 0));
  copy.SetActive(true);
  castMany("after a copy came alive");
  for (size_t i = 0; i < copy.transform().childCount(); i += 2)
    Destroy(copy.transform().GetChild(i)->sceneObject());
  for (int i = 0; i < 360; i += 3)
    if (i >= 300 || i % 4 != 1) Destroy(objects[static_cast<size_t>(i)]);  // not those gone above
  Frame();
  castMany("after a frame's teardown");
  Destroy(copy);
  Frame();
  castMany("after the copy went");
  EXPECT_GT(hits, casts / 8);  // the rays meet things, so the comparison says something
}

// A cast made while objects come alive or are torn down (from OnEnable, OnDestroy) sees
// the colliders that have joined so far and none of those already gone.
class CastsDown : public Component {
 public:
  Vector3 at{0, 0, 0};
  std::vector<std::string>* seen = nullptr;
  void Record(const char* when) {
    auto hit = Physics::Raycast(at + Vector3(0, 50, 0), {0, -1, 0}, 100);
    seen->push_back(std::string(when) + ": " + (hit ? hit->collider->sceneObject().name() : "nothing"));
  }
  void OnEnable() override { Record("enable"); }
  void OnDestroy() override { Record("destroy"); }
};

TEST_F(RaycastTest, ACastDuringABulkChangeSeesWhatHasJoinedAndWhatHasGoneSoFar) {
  std::vector<std::string> seen;
  SceneObject& kit = SceneObject::Create("Kit");
  kit.SetActive(false);
  // Far from the fixture's colliders, each alone under its cast.
  for (int i = 0; i < 40; ++i) {
    SceneObject& part = SceneObject::Create("Piece " + std::to_string(i), &kit.transform());
    part.transform().SetLocalPosition({100.0f + 3 * static_cast<float>(i), 0, 100});
    part.AddComponent<BoxCollider>(Vector3(1, 1, 1));
  }
  auto addCaster = [&](SceneObject& parent, const char* name, Vector3 at) {
    SceneObject& o = SceneObject::Create(name, &parent.transform());
    auto& c = o.AddComponent<CastsDown>();
    c.at = at;
    c.seen = &seen;
  };
  // Listed after the pieces: when they cast, every piece has joined (none of them is in
  // the hierarchy yet: they go in together once the copy is alive).
  addCaster(kit, "Caster", {100, 0, 100});
  addCaster(kit, "Caster late", {100 + 3 * 39, 0, 100});
  SceneObject& copy = Instantiate(kit, Vector3(0, 0, 0), Math::Euler(0, 0, 0));
  copy.SetActive(true);
  // Enabled in hierarchy order: every piece before the casters.
  EXPECT_EQ(seen, (std::vector<std::string>{"enable: Piece 0", "enable: Piece 39"}));
  seen.clear();
  // Torn down in one frame: pieces 0..19 first, then the casters, then the rest.
  for (size_t i = 0; i < 20; ++i) Destroy(copy.transform().GetChild(i)->sceneObject());
  Destroy(copy.transform().GetChild(40)->sceneObject());
  Destroy(copy.transform().GetChild(41)->sceneObject());
  for (size_t i = 20; i < 40; ++i) Destroy(copy.transform().GetChild(i)->sceneObject());
  Frame();
  EXPECT_EQ(seen, (std::vector<std::string>{"destroy: nothing", "destroy: Piece 39"}));
  auto hit = Physics::Raycast({100, 50, 100}, {0, -1, 0}, 100);
  EXPECT_FALSE(hit);
  EXPECT_EQ(copy.transform().childCount(), 0u);
}

// Of two colliders hit at the same distance, the one listed first in the world wins (here
// the one that joined first), even when the index keeps the other one ahead of it.
TEST_F(RaycastTest, OfEquallyNearHitsTheEarlierColliderWins) {
  SceneObject& earlier = SceneObject::Create("Joined first");
  SceneObject& wider = SceneObject::Create("Wider, joined later");
  earlier.transform().SetPosition({0, 1, -9});
  wider.transform().SetPosition({0, 1, -9});
  earlier.AddComponent<BoxCollider>(Vector3(1, 1, 1)).SetCenter({0, -0.25f, 0});
  wider.AddComponent<BoxCollider>(Vector3(3, 0.5f, 3));  // its bounds start lower on every axis
  // Both tops at y = 1.25.
  for (int step = 0; step < 2; ++step) {
    auto hit = Physics::Raycast({0, 5, -9}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_FLOAT_EQ(hit->distance, 3.75f);
    EXPECT_EQ(&hit->collider->sceneObject(), &earlier) << "step " << step;
    Frame();
  }
}

}  // namespace
