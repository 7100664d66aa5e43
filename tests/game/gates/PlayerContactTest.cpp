// Gates meeting the real vehicle contact handler: an open gate grants once and goes, a
// sealed gate bounces the vehicle and cannot be taken afterwards, a filling gate sinks.
#include <gtest/gtest.h>

#include "game/gates/FillingGate.h"
#include "game/gates/GateSealer.h"
#include "game/gates/UpgradeGate.h"
#include "game/runner/PlayerCollisionHandler.h"
#include "platform/physics/Collider.h"
#include "tests/game/gates/GatesFixture.h"

using Platform::SceneObject;
using Platform::Vector3;
using Talvo::Game::GateSealer;
using Talvo::Game::UpgradeGate;

namespace {

class PlayerContactTest : public GatesTesting::GatesTest {
 protected:
  void SetUp() override {
    GatesTest::SetUp();
    SceneObject& object = SceneObject::Create("Vehicle");
    object.AddComponent<Platform::BoxCollider>(Vector3(2, 1.6f, 3), true);
    object.AddComponent<Platform::Rigidbody>(true);
    object.AddComponent<Talvo::Game::PlayerCollisionHandler>();
    vehicle = &object;
  }
  UpgradeGate& MakeGate(float z, GateSealer* sealer) {
    SceneObject& object = SceneObject::Create("Gate");
    object.SetActive(false);
    object.transform().SetPosition({0, 0, z});
    Trigger(object).SetSize({2.4f, 3, 0.4f});
    auto& gate = object.AddComponent<UpgradeGate>();
    gate.upgradeName = "Size";
    gate.value = 2;
    gate.valueChanger = 1;
    gate.valueText = &Label(object, "Value");
    gate.gateSealer = sealer;
    object.SetActive(true);
    return gate;
  }
  // Puts the vehicle at z and lets the physics see it there.
  void DriveTo(float z) {
    vehicle->transform().SetPosition({0, 0, z});
    Frame();
  }

  SceneObject* vehicle = nullptr;
};

TEST_F(PlayerContactTest, AnOpenGateGrantsOnceAndIsRemoved) {
  GatesTesting::UpgradeRecorder recorder;
  UpgradeGate& gate = MakeGate(10, nullptr);
  Platform::Ref<SceneObject> object(&gate.sceneObject());
  DriveTo(0);
  DriveTo(10);
  ASSERT_EQ(recorder.grants.size(), 1u);
  EXPECT_FLOAT_EQ(recorder.grants[0].value, 2);
  Frame(10);
  EXPECT_FALSE(object);
  EXPECT_FLOAT_EQ(vehicle->transform().position().z, 10);  // no bounce off an open gate
}

TEST_F(PlayerContactTest, ASealedGateBouncesTheVehicleAndCannotBeTakenAfterwards) {
  GatesTesting::UpgradeRecorder recorder;
  SceneObject& barrier = SceneObject::Create("Barrier");
  auto& sealer = barrier.AddComponent<GateSealer>();
  sealer.sealObjects = {&SceneObject::Create("Crate"), &SceneObject::Create("Crate")};
  UpgradeGate& gate = MakeGate(10, &sealer);
  DriveTo(0);
  DriveTo(10);
  EXPECT_TRUE(recorder.grants.empty());
  EXPECT_FALSE(gate.GetComponent<Platform::Collider>()->enabled());
  Frame(31);  // the knock-back: 4 units back over 0.5 s
  EXPECT_NEAR(vehicle->transform().position().z, 6, 1e-3f);

  // Opening the seal now changes nothing for the vehicle: the gate can no longer be taken.
  for (int i = 0; i < 3; ++i) gate.OnHit(1);
  EXPECT_FALSE(sealer.isSealed);
  DriveTo(0);
  DriveTo(10);
  EXPECT_TRUE(recorder.grants.empty());
}

TEST_F(PlayerContactTest, DrivingThroughAFillingGateSinksIt) {
  SceneObject& object = SceneObject::Create("Filling Gate");
  object.transform().SetPosition({0, 0, 10});
  Trigger(object).SetSize({7, 3.5f, 0.6f});
  object.AddComponent<Talvo::Game::FillingGate>();
  DriveTo(0);
  DriveTo(10);
  Frame(181);
  EXPECT_FLOAT_EQ(object.transform().position().y, -10);
}

}  // namespace
