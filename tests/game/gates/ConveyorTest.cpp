// The conveyor: a brick's hand-over to the belts, its landing jump and adoption, the ride
// into a filling gate and what a gate does with it; the belt's scrolling surface.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/events/ConveyorCollectibleCollectedEvent.h"
#include "game/gates/Brick.h"
#include "game/gates/ConveyorBelt.h"
#include "game/gates/FillingGate.h"
#include "game/gates/FillingGate2.h"
#include "platform/app/Math.h"
#include "tests/game/gates/GatesFixture.h"

using Platform::SceneObject;
using Platform::Vector3;
using Talvo::Game::Brick;
using Talvo::Game::ConveyorBelt;
using Talvo::Game::ConveyorCollectible;
using Talvo::Game::FillingGate;
using Talvo::Game::FillingGate2;

namespace {

class ConveyorTest : public GatesTesting::GatesTest {
 protected:
  ConveyorBelt& MakeBelt(float x, float speed = 5) {
    SceneObject& object = SceneObject::Create("Belt");
    object.transform().SetPosition({x, 0, 0});
    object.AddComponent<Platform::MeshRenderer>(Platform::PrimitiveType::Box);
    auto& belt = object.AddComponent<ConveyorBelt>();
    belt.speed = speed;
    return belt;
  }
  // A flying brick as a statue sends it: trigger box and kinematic body.
  Brick& MakeBrick(const Vector3& at) {
    SceneObject& object = SceneObject::Create("Brick");
    object.transform().SetPosition(at);
    object.transform().SetRotation(Platform::Math::Euler(30, 70, 10));
    Trigger(object).SetSize({0.4f, 0.4f, 0.4f});
    object.AddComponent<Platform::Rigidbody>(true);
    return object.AddComponent<Brick>();
  }
};

TEST_F(ConveyorTest, ALandedBrickJumpsToTheBeltTurnsStraightAndIsAdopted) {
  ConveyorBelt& belt = MakeBelt(-3);
  belt.transform().SetLocalScale({1.3f, 0.5f, 19});  // a belt is a stretched box
  Brick& brick = MakeBrick({1, 0.5f, 4});
  Frame();
  brick.CollectByConveyor();
  Frame(15);  // a quarter of a second: in the air, turning
  const Vector3 mid = brick.transform().position();
  EXPECT_GT(mid.y, 0.5f);
  EXPECT_LT(mid.x, 1);
  EXPECT_GT(mid.x, -3);
  EXPECT_EQ(brick.transform().parent(), nullptr);
  Frame(16);
  EXPECT_EQ(brick.transform().parent(), &belt.transform());
  EXPECT_LT(Platform::Math::Angle(brick.transform().rotation(), Platform::Math::Identity()), 0.01f);
  // Adopted fully straight: under the stretched belt its axes stay square (no shear).
  const Platform::Matrix4x4 m = brick.transform().localToWorldMatrix();
  const Vector3 ax(m[0]), ay(m[1]), az(m[2]);
  EXPECT_NEAR(glm::dot(ax, ay), 0, 1e-5f);
  EXPECT_NEAR(glm::dot(ay, az), 0, 1e-5f);
  EXPECT_NEAR(glm::dot(ax, az), 0, 1e-5f);
  const Vector3 landed = brick.transform().position();
  EXPECT_FLOAT_EQ(landed.x, -3);
  EXPECT_NEAR(landed.y, 0.5f, 1e-5f);
  // Riding: forward at speed x 3 per second.
  Frame(60);
  EXPECT_NEAR(brick.transform().position().z - landed.z, 15, 0.01f);
  EXPECT_FLOAT_EQ(brick.transform().position().x, -3);
}

TEST_F(ConveyorTest, TheBeltSurfaceScrollsBySpeedPerSecond) {
  ConveyorBelt& belt = MakeBelt(0, 2);
  Frame(61);  // 60 updates after the first frame's start
  const Platform::Vector2 offset =
      belt.GetComponent<Platform::MeshRenderer>()->material().GetTextureOffset(
          Platform::MaterialProperty::kBaseMap);
  EXPECT_NEAR(offset.x, -2 * 61 / 60.0f, 1e-3f);
  EXPECT_FLOAT_EQ(offset.y, 0);
}

TEST_F(ConveyorTest, WithTwoBeltsEachJumpsTheBrickAndTheLaterLandingKeepsIt) {
  ConveyorBelt& near = MakeBelt(-2);
  ConveyorBelt& far = MakeBelt(-4);
  Brick& brick = MakeBrick({1, 0.5f, 4});
  Frame();
  brick.CollectByConveyor();
  Frame(35);
  Platform::Transform* parent = brick.transform().parent();
  ASSERT_TRUE(parent == &near.transform() || parent == &far.transform());
  // The later tween writes last, so the brick lands on its parent's x.
  EXPECT_FLOAT_EQ(brick.transform().position().x, parent->position().x);
}

TEST_F(ConveyorTest, ADisabledBeltTakesNoBricks) {
  ConveyorBelt& belt = MakeBelt(-3);
  belt.SetEnabled(false);
  Brick& brick = MakeBrick({1, 0.5f, 4});
  Frame();
  brick.CollectByConveyor();
  Frame(40);
  EXPECT_EQ(brick.transform().position(), Vector3(1, 0.5f, 4));
  EXPECT_EQ(brick.transform().parent(), nullptr);
}

TEST_F(ConveyorTest, BricksRidingIntoFillingGatesFillThemOrJustEnd) {
  ConveyorBelt& belt = MakeBelt(0);
  SceneObject& gateObject = SceneObject::Create("Filling Gate");
  gateObject.transform().SetPosition({0, 0.5f, 10});
  Trigger(gateObject).SetSize({2, 2, 0.5f});
  auto& gate = gateObject.AddComponent<FillingGate>();
  gate.gateDifficultyModifier = 1;
  gate.fillingGateMeshRenderer = &FillDisplay(gateObject, "Display");

  std::vector<Platform::Ref<SceneObject>> bricks;
  for (int i = 0; i < 3; ++i) {
    Brick& brick = MakeBrick({0, 0.5f, 2.0f - 2.0f * static_cast<float>(i)});
    brick.transform().SetRotation(Platform::Math::Identity());
    brick.transform().SetParent(&belt.transform(), true);
    bricks.push_back(&brick.sceneObject());
  }
  Frame(60);  // 15 units in a second: all three are through
  for (const auto& brick : bricks) EXPECT_FALSE(brick);
  EXPECT_NEAR(FillOf(*gate.fillingGateMeshRenderer), 1 - 3 * 0.06f, 1e-5f);

  // A full gate and a gate with all sub-gates open still end the brick, without effect.
  gate.isThirdStarFilled = true;
  SceneObject& gate2Object = SceneObject::Create("Filling Gate 2");
  gate2Object.transform().SetPosition({0, 0.5f, 10});
  Trigger(gate2Object).SetSize({2, 2, 0.5f});
  auto& gate2 = gate2Object.AddComponent<FillingGate2>();
  gate2.gateCounter = 3;
  gate2.fillingGateMeshRenderer1 = &FillDisplay(gate2Object, "Display");
  Brick& late = MakeBrick({0, 0.5f, 8});
  Platform::Ref<SceneObject> lateRef(&late.sceneObject());
  late.transform().SetRotation(Platform::Math::Identity());
  late.transform().SetParent(&belt.transform(), true);
  const float before = FillOf(*gate.fillingGateMeshRenderer);
  Frame(20);
  EXPECT_FALSE(lateRef);
  EXPECT_FLOAT_EQ(FillOf(*gate.fillingGateMeshRenderer), before);
  EXPECT_FLOAT_EQ(FillOf(*gate2.fillingGateMeshRenderer1), 1);
}

TEST_F(ConveyorTest, CollectByConveyorAnnouncesTheCollectibleItself) {
  struct Recorder {
    std::vector<ConveyorCollectible*> seen;
    void On(Platform::Object*, const Talvo::Game::ConveyorCollectibleCollectedEvent& e) {
      seen.push_back(e.conveyorCollectible.get());
    }
  } recorder;
  using Bus =
      Talvo::Hestor::Common::EventBus::EventBus<Talvo::Game::ConveyorCollectibleCollectedEvent>;
  Bus::AddListener({&recorder, &Recorder::On});
  Brick& brick = MakeBrick({0, 0, 0});
  config.SetLogEmit(true);
  config.SetLogArguments(true);
  brick.CollectByConveyor();
  Bus::RemoveListener({&recorder, &Recorder::On});
  EXPECT_EQ(recorder.seen, std::vector<ConveyorCollectible*>{&brick});
  // The emission's summary names the collectible.
  const auto lines = log->Messages(Platform::LogLevel::Info);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("EventBus<ConveyorCollectibleCollectedEvent>: Emitting to 1 listeners"),
            std::string::npos);
  EXPECT_NE(lines[0].find("conveyorCollectible: Brick"), std::string::npos) << lines[0];
}

}  // namespace
