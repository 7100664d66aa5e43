// The gates' track pieces as the game loads them: each template copies without errors and
// its references are wired so that the pieces behave (pairs shut each other, the sealed
// gate's barrier goes first, the filling gates start empty with their first grant shown).
#include <gtest/gtest.h>

#include <string>

#include "core/EventBus/EventBus.h"
#include "core/Events/LevelStartEvent.h"
#include "game/gates/ConveyorBelt.h"
#include "game/gates/FillingCollectible.h"
#include "game/gates/FillingGate.h"
#include "game/gates/FillingGate2.h"
#include "game/gates/SpecialGate.h"
#include "game/gates/UpgradeGate.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "tests/game/gates/GatesFixture.h"
#include "tools/AssetTypes.h"

using Platform::SceneObject;
using Talvo::Game::ConveyorBelt;
using Talvo::Game::FillingGate;
using Talvo::Game::FillingGate2;
using Talvo::Game::UpgradeGate;

namespace {

// Loads gate templates from the asset folder, places copies in the scene and drives their gates
// through direct calls and an emitted event, with no vehicle or ball involved. The fixture fills
// the static type registry before a load and empties it afterwards. Place does the loading and
// runs one frame; the tests then read labels, colliders and grants from the copy. The expected
// values come from the template data, so editing a template can fail a test here although the gate
// code is unchanged.
class GateTemplatesTest : public GatesTesting::GatesTest {
 protected:
  void SetUp() override {
    GatesTest::SetUp();
    // The registry is static state, so types left by an earlier test are dropped before the asset
    // types go in.
    Platform::TypeRegistry::ResetForTests();
    Tools::RegisterAssetTypes();
  }
  void TearDown() override {
    GatesTest::TearDown();
    // The base fixture is torn down while the types are still registered; only then is the
    // registry emptied for the next test in this process.
    Platform::TypeRegistry::ResetForTests();
  }
  SceneObject& Place(const std::string& file) {
    Platform::ObjectTemplate* t = assets.LoadTemplate("templates/gates/" + file);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty error list.
    EXPECT_TRUE(assets.errors().empty()) << assets.errors().front().Message();
    SceneObject& copy = Platform::Instantiate(*t);
    Frame();
    return copy;
  }
  static UpgradeGate& GateNamed(SceneObject& root, const std::string& name) {
    for (UpgradeGate* gate : root.GetComponentsInChildren<UpgradeGate>()) {
      if (gate->name() == name) return *gate;
    }
    // A reference cannot express "not found", so a missing name throws, which ends the test as a
    // failure that names the gate.
    throw std::runtime_error("no gate " + name);
  }
  static bool ColliderOn(const Platform::Component& c) {
    return c.GetComponent<Platform::Collider>()->enabled();
  }

  Platform::AssetDatabase assets{"assets"};
};

TEST_F(GateTemplatesTest, APairShutsTheOtherGateWhenOneIsTaken) {
  GatesTesting::UpgradeRecorder recorder;
  SceneObject& pair = Place("upgrade_gate_pair.template.json");
  UpgradeGate& left = GateNamed(pair, "Left Gate");
  UpgradeGate& right = GateNamed(pair, "Right Gate");
  EXPECT_EQ(left.valueText->text(), "+5");
  EXPECT_EQ(right.valueText->text(), "-4");
  EXPECT_EQ(right.upgradeNameText->text(), "Distance");
  EXPECT_EQ(right.gateRenderers[0]->material().color(), UpgradeGate::kNegativeColor);
  for (UpgradeGate* gate : {&left, &right}) {
    ASSERT_NE(gate->perHitText.get(), nullptr) << gate->name() << "'s \"per hit\" note is not wired";
    EXPECT_TRUE(gate->perHitText->sceneObject().activeInHierarchy()) << gate->name();
  }
  left.OnHit(1);
  EXPECT_EQ(left.valueText->text(), "+6");
  left.Interact();
  EXPECT_FALSE(ColliderOn(right));
  ASSERT_EQ(recorder.grants.size(), 1u);
  EXPECT_EQ(recorder.grants[0].upgradeName, "Firerate");
  // One hit took the value from 5 to 6, and a value up to 20 is granted unscaled.
  EXPECT_FLOAT_EQ(recorder.grants[0].value, 6);
}

TEST_F(GateTemplatesTest, TheSealedGateLosesItsCratesBeforeItsValueRises) {
  SceneObject& sealed = Place("sealed_gate.template.json");
  UpgradeGate& gate = GateNamed(sealed, "Gate");
  ASSERT_TRUE(gate.gateSealer);
  EXPECT_EQ(gate.gateSealer->sealObjects.size(), 3u);
  for (int i = 0; i < 4; ++i) gate.OnHit(1);  // three crates, then the seal opens
  EXPECT_FALSE(gate.gateSealer->isSealed);
  // Hits one to three each throw a crate and the fourth opens the seal. None of the four counts
  // towards the value, which first rises with the fifth.
  EXPECT_EQ(gate.valueText->text(), "+1");
  gate.OnHit(1);
  EXPECT_EQ(gate.valueText->text(), "+2");
}

TEST_F(GateTemplatesTest, FillingGatesStartEmptyWithTheirFirstGrantShown) {
  SceneObject& withBelt = Place("filling_gate_with_belt.template.json");
  FillingGate* gate = withBelt.GetComponentInChildren<FillingGate>();
  ASSERT_TRUE(gate);
  EXPECT_EQ(gate->upgradeText->text(), "+20 Firerate");
  // The display counts down: 1 is an empty gate, and the number falls as the gate fills.
  EXPECT_FLOAT_EQ(FillOf(*gate->fillingGateMeshRenderer), 1);
  // Asserted first, because the loop below would pass without checking anything if the list were
  // empty.
  ASSERT_EQ(gate->stars.size(), 3u);
  for (const auto& star : gate->stars) EXPECT_FALSE(star->filledStar->activeSelf());
  EXPECT_TRUE(withBelt.GetComponentInChildren<ConveyorBelt>());

  SceneObject& three = Place("filling_gate2.template.json");
  FillingGate2* gate2 = three.GetComponentInChildren<FillingGate2>();
  ASSERT_TRUE(gate2);
  for (const auto* sub : {&gate2->gate1, &gate2->gate2, &gate2->gate3}) {
    ASSERT_TRUE(*sub);
    EXPECT_FALSE((*sub)->GetComponent<Platform::Collider>()->enabled());
    EXPECT_TRUE((*sub)->GetComponent<Talvo::Game::SpecialGate>());
  }
  // Seventeen additions are enough to open the first sub-gate but not the second, so the counter
  // stops at 1.
  for (int i = 0; i < 17; ++i) gate2->OnFillingCollectibleAdded(1);
  EXPECT_EQ(gate2->gateCounter, 1);
  EXPECT_TRUE(gate2->gate1->GetComponent<Platform::Collider>()->enabled());
  EXPECT_TRUE(gate2->gate1Icons[0]->activeSelf());
  // The log spans the whole test, so this covers both templates.
  EXPECT_EQ(log->Count(Platform::LogLevel::Error), 0u);
}

TEST_F(GateTemplatesTest, TheFillingCollectibleWaitsForTheLevelStart) {
  SceneObject& counter = Place("filling_collectible.template.json");
  auto* collectible = counter.GetComponent<Talvo::Game::FillingCollectible>();
  ASSERT_TRUE(collectible && collectible->fillValueText);
  EXPECT_EQ(collectible->fillValueText->text(), "0 / 6");
  EXPECT_FALSE(collectible->fillValueText->sceneObject().activeInHierarchy());
  // The label is checked right after Emit with no frame in between, so the listener has to react
  // during the call itself.
  Talvo::Hestor::Common::EventBus::EventBus<Talvo::Hestor::Common::LevelStartEvent>::Emit(
      nullptr, Talvo::Hestor::Common::LevelStartEvent(0, 0));
  EXPECT_TRUE(collectible->fillValueText->sceneObject().activeInHierarchy());
}

}  // namespace
