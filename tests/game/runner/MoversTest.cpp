// The track's movers: the ground check's probe and fall, the tilter's yaw and its hold, the
// back-and-forth mover's timing and the treadmill's push.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/runner/BackAndForthMovement.h"
#include "game/runner/GroundCheck.h"
#include "game/runner/TransformHorizontalTilter.h"
#include "game/runner/Treadmilll.h"
#include "platform/engine/Runtime.h"
#include "tests/game/runner/RunnerFixture.h"

namespace {

using namespace GameTesting;
using Talvo::Game::BackAndForthMovement;
using Talvo::Game::TransformHorizontalTilter;
using Talvo::Game::Treadmilll;

class MoversTest : public RunnerTest {};

TEST_F(MoversTest, GroundCheckFallsOnlyTowardAFloorWithinItsProbe) {
  struct Case {
    float probe, threshold, floorBelow;
    float restsAt;  // height after 2 s; 10 when it never moves
  };
  const Case cases[] = {
      {2, 0.5f, 1.5f, 9},       // falls at 5 per second until the floor is 0.5 below
      {2, 0.5f, 3, 10},         // the floor is beyond the probe
      {0.1f, 0.5f, 0.05f, 10},  // the defaults never find a floor far enough below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.floorBelow);
    // A floor whose top lies floorBelow under the object.
    auto& floor = Box("Floor", {0, 10 - c.floorBelow - 0.5f, 0});
    auto& falling = Platform::SceneObject::Create("Coin");
    falling.transform().SetPosition({0, 10, 0});
    auto& check = falling.AddComponent<GroundCheck>();
    check.raycastDistance = c.probe;
    check.minDistanceToFall = c.threshold;
    Frame();
    RunFor(0.1);
    EXPECT_NEAR(falling.transform().position().y, c.restsAt < 10 ? 9.5f : 10, 0.09f);
    RunFor(2);
    EXPECT_NEAR(falling.transform().position().y, c.restsAt, 0.09f);
    EXPECT_EQ(check.IsFalling(), false);
    Platform::DestroyImmediate(floor);
    Platform::DestroyImmediate(falling);
  }
}

TEST_F(MoversTest, TheTilterFollowsSidewaysMotionAndHoldsATiltForItsMinimumDuration) {
  auto& car = Platform::SceneObject::Create("Car");
  auto& tilter = car.AddComponent<TransformHorizontalTilter>();
  tilter.minTilt = 5;
  Frame();
  // Swerve toward +x for 0.2 s: the yaw turns positive, capped at 30 degrees.
  for (int i = 0; i < 12; ++i) {
    car.transform().Translate({0.1f, 0, 0.1f}, Platform::Space::World);
    Frame();
  }
  const float swerved = tilter.Angle();
  EXPECT_GT(swerved, 10);
  EXPECT_LE(swerved, 30);
  // Straight ahead again: before 0.5 s since the swerve began, nothing changes at all.
  for (int i = 0; i < 12; ++i) {
    car.transform().Translate({0, 0, 0.1f}, Platform::Space::World);
    Frame();
  }
  EXPECT_EQ(tilter.Angle(), swerved);
  // After that the yaw eases back to 0.
  for (int i = 0; i < 120; ++i) {
    car.transform().Translate({0, 0, 0.1f}, Platform::Space::World);
    Frame();
  }
  EXPECT_NEAR(tilter.Angle(), 0, 0.01f);
  EXPECT_NEAR(car.transform().forward().x, 0, 1e-3f);

  EXPECT_NEAR(TransformHorizontalTilter::SignedYaw({1, 0, 0}), 90, 1e-4f);
  EXPECT_NEAR(TransformHorizontalTilter::SignedYaw({-1, 0, 1}), -45, 1e-4f);
  EXPECT_EQ(TransformHorizontalTilter::SignedYaw({0, 0, 0}), 0);
}

TEST_F(MoversTest, BackAndForthReachesEachEndThenWaitsThere) {
  auto& block = Platform::SceneObject::Create("Block");
  auto& mover = block.AddComponent<BackAndForthMovement>();
  mover.xOffSet = 4;
  struct Mark {
    double at;
    float x;
  };
  // 4 units at 5 per second: the far end at 0.8 s, a 1 s wait, back at 2.6 s, a wait.
  const Mark marks[] = {{0.4, 2}, {0.8, 4}, {1.7, 4}, {2.2, 2}, {2.6, 0}, {3.5, 0}, {4.0, 2}};
  double now = 0;
  for (const Mark& m : marks) {
    RunFor(m.at - now);
    now = m.at;
    EXPECT_NEAR(block.transform().position().x, m.x, 0.2f) << m.at;
  }
}

TEST_F(MoversTest, ATreadmillPushesThePlayerInsideItAndStopsWhenThePlayerIsGone) {
  Spawn(RunnerRig());
  Frame();
  auto& belt = Box("Belt", {0, 0, 0}, true);
  belt.transform().SetLocalScale({4, 1, 40});
  auto& treadmill = belt.AddComponent<Treadmilll>();
  treadmill.treadmillSpeed = 3;
  Frame();
  EXPECT_TRUE(treadmill.IsOnTreadmill());
  const float start = player().transform().position().z;
  RunFor(1);
  EXPECT_NEAR(player().transform().position().z - start, 3, 0.1f);
  Platform::DestroyImmediate(player());
  RunFor(0.5);  // nothing to push, and no fault
  EXPECT_TRUE(treadmill.IsOnTreadmill());
}

}  // namespace
