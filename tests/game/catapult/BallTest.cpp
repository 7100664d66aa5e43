// A ball hits with its power only once it is ready to shoot, only the hittable on the
// touched collider's own object, and only the first one it touches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/catapult/Bullet.h"
#include "game/events/IHittable.h"
#include "platform/app/Math.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "tests/game/catapult/GameFixture.h"

namespace {

using namespace GameTesting;

class Target final : public Platform::Component, public Talvo::Game::IHittable {
 public:
  std::vector<int> hits;
  void OnHit(int bulletPower) override { hits.push_back(bulletPower); }
};

class BallTest : public GameTest {
 protected:
  // A box at (0, 0, z) with a target on it (or on its parent when `onParent`).
  Target& Prop(const char* name, float z, bool onParent = false) {
    auto& object = Platform::SceneObject::Create(name);
    object.transform().SetPosition({0, 0, z});
    if (onParent) {
      auto& child = Platform::SceneObject::Create(std::string(name) + " part", &object.transform());
      child.AddComponent<Platform::BoxCollider>();
      return object.AddComponent<Target>();
    }
    object.AddComponent<Platform::BoxCollider>();
    return object.AddComponent<Target>();
  }
  Bullet& Ball(bool ready) {
    Bullet& ball = Platform::Instantiate(*bullets().bulletTemplates[2], {0, 0, -3}, {1, 0, 0, 0});
    ball.isReadyToShoot = ready;
    return ball;
  }
  void MoveTo(Bullet& ball, float z) {
    ball.transform().SetPosition({0, 0, z});
    Frame();
  }
};

TEST_F(BallTest, OnlyAReadyBallHitsAndOnlyTheFirstHittableItTouches) {
  Spawn(Rig{});
  Frame();
  Target& first = Prop("First", 0);
  Target& second = Prop("Second", 3);
  Target& parent = Prop("Parent", 6, true);

  Bullet& idle = Ball(false);
  MoveTo(idle, 0);
  EXPECT_TRUE(first.hits.empty()) << "a ball still on the carrier hits nothing";

  Bullet& ready = Ball(true);
  MoveTo(ready, 6);
  EXPECT_TRUE(parent.hits.empty()) << "a hittable above the touched collider does not count";
  MoveTo(ready, 0);
  EXPECT_EQ(first.hits, std::vector<int>{3});
  EXPECT_FALSE(ready.bulletMesh->activeSelf());
  EXPECT_FALSE(ready.GetComponent<Platform::Collider>()->enabled());
  EXPECT_EQ(mixer().PlayCount("ball_hit"), 1u);
  MoveTo(ready, 3);
  EXPECT_TRUE(second.hits.empty());
}

}  // namespace
