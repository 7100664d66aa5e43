// Ray casts: the nearest hit with its point, normal and collider; misses by distance,
// layer and trigger filter; rays that start inside a collider; bad directions.
#include <gtest/gtest.h>

#include "platform/engine/Runtime.h"
#include "platform/app/Math.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {

class RaycastTest : public Testing::EngineTest {
 protected:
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
      EXPECT_FALSE(hit) << c.name << ": hit " << hit->collider->name();
      continue;
    }
    ASSERT_TRUE(hit) << c.name;
    EXPECT_EQ(hit->collider->name(), c.hit) << c.name;
    EXPECT_NEAR(glm::length(hit->point - c.point), 0, 1e-4f) << c.name;
    EXPECT_NEAR(glm::length(hit->normal - c.normal), 0, 1e-4f) << c.name;
    EXPECT_NEAR(hit->distance, glm::length(c.point - c.origin), 1e-4f) << c.name;
  }
}

TEST_F(RaycastTest, SeesObjectsMovedThisFrameAndRejectsBadDirections) {
  ball.transform().SetPosition({0, 1, -5});  // no physics step since
  auto hit = Physics::Raycast({0, 3, -5}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->name(), "Ball");
  EXPECT_NEAR(hit->point.y, 2, 1e-4f);

  EXPECT_FALSE(Physics::Raycast({0, 3, 0}, {0, 0, 0}));
  EXPECT_FALSE(Physics::Raycast({0, NAN, 0}, {0, -1, 0}));
  EXPECT_EQ(log->Count(LogLevel::Error), 2u);
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "Failed to cast a ray: the origin and the direction must be finite "
                            "and the direction not zero."));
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
       [](SceneObject& h, SceneObject&, BoxCollider&) { h.transform().SetPosition({0, 1, 0}); },
       "Child", 2.5f},
      {"parent scaled",
       [](SceneObject& h, SceneObject&, BoxCollider&) { h.transform().SetLocalScale({1, 3, 1}); },
       "Child", 5.5f},  // child at 1 + 3 * 1, half height 1.5
      {"box grown",
       [](SceneObject& h, SceneObject&, BoxCollider& b) {
         h.transform().SetLocalScale({1, 1, 1});
         b.size = Vector3(1, 2, 1);
       },
       "Child", 3.0f},
      {"centre raised", [](SceneObject&, SceneObject&, BoxCollider& b) { b.center = {0, 0.5f, 0}; },
       "Child", 3.5f},
      {"made a trigger", [](SceneObject&, SceneObject&, BoxCollider& b) { b.isTrigger = true; },
       "Floor", 0.0f},
      {"solid again, on layer 4",
       [](SceneObject&, SceneObject& c, BoxCollider& b) {
         b.isTrigger = false;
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
       [](SceneObject&, SceneObject& c, BoxCollider&) { c.transform().Translate({5, 0, 0}); },
       "Floor", 0.0f},
  };
  for (const Case& c : cases) {
    c.change(holder, child, box);
    auto hit = Physics::Raycast(origin, down, 100, ~(1 << 4), QueryTriggers::Ignore);
    ASSERT_TRUE(hit) << c.name;
    EXPECT_EQ(hit->collider->name(), c.hit) << c.name;
    EXPECT_NEAR(hit->point.y, c.y, 1e-4f) << c.name;
  }
}

}  // namespace
