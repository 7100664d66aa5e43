// Upgrade gates: value labels and tints as balls hit them, the scaled grant, seals,
// pairs, the punch, and special gates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gates/GateSealer.h"
#include "game/gates/SpecialGate.h"
#include "game/gates/UpgradeGate.h"
#include "platform/app/Log.h"
#include "platform/physics/Collider.h"
#include "tests/game/gates/GatesFixture.h"

using Platform::Color;
using Platform::LogLevel;
using Platform::SceneObject;
using Talvo::Game::GateSealer;
using Talvo::Game::SpecialGate;
using Talvo::Game::UpgradeGate;

namespace {

// Builds gates by hand and calls OnHit and Interact directly, so neither physics contact nor asset
// files play a part. Hits change the value and its label, Interact turns the shown value into a
// grant, and an UpgradeRecorder collects the grants for checking. Sealed gates send their hits to
// a GateSealer first, and tests that depend on time step it with Frame at 60 frames a second.
// White is the tint expected of a gate that starts at zero, since neither sign's colour has been
// applied to its panel.
const Color kUntinted = Color::white();

class UpgradeGateTest : public GatesTesting::GatesTest {
 protected:
  // A gate with its three labels, one tinted panel and a trigger, created at once.
  UpgradeGate& MakeGate(float value, float changer, const std::string& name = "Gate",
                        GateSealer* sealer = nullptr, Platform::Vector3 scale = {1, 1, 1}) {
    // Built inactive so that the gate is created with its fields set, as from data.
    SceneObject& object = SceneObject::Create(name);
    object.SetActive(false);
    // This is the collider that ColliderOn reads and that taking a paired gate switches off.
    Trigger(object);
    auto& gate = object.AddComponent<UpgradeGate>();
    gate.upgradeName = "Firerate";
    gate.value = value;
    gate.valueChanger = changer;
    gate.upgradeNameText = &Label(object, "Name");
    gate.valueText = &Label(object, "Value");
    gate.valueChangerText = &Label(object, "Changer");
    gate.perHitText = &Label(object, "Per Hit");
    auto& panel = SceneObject::Create("Panel", &object.transform())
                      .AddComponent<Platform::MeshRenderer>(Platform::PrimitiveType::Box);
    gate.gateRenderers = {&panel};
    // Without a sealer every hit goes straight to the value.
    gate.gateSealer = sealer;
    // Scaled before activation, so the gate starts out at the scale its punch has to return to.
    object.transform().SetLocalScale(scale);
    object.SetActive(true);
    return gate;
  }

  static Color TintOf(UpgradeGate& gate) {
    return gate.gateRenderers[0]->material().GetColor(Platform::MaterialProperty::kBaseColor);
  }
  static bool ColliderOn(UpgradeGate& gate) {
    return gate.GetComponent<Platform::Collider>()->enabled();
  }
};

// One row: a gate at `value` with changer `changer`, hit `hits` times.
struct HitCase {
  float value;
  float changer;
  int hits;
  std::string valueLabel;
  Color tint;
  // The amount granted, which differs from the label above 20: a gate showing +105 grants 26.25.
  float grant;
};

TEST_F(UpgradeGateTest, HitsRaiseTheValueAndPassingGrantsTheScaledValue) {
  const Color green = UpgradeGate::kPositiveColor, red = UpgradeGate::kNegativeColor;
  // The shown value is value + hits x changer, so 10 + 18 x 5 shows +100 and grants half of it.
  // Tint follows the sign, but reaching zero keeps the old one: -10 raised twice by 5 shows 0 and
  // is still red, while a gate that starts at 0 is untinted.
  const std::vector<HitCase> cases = {
      {10, 5, 0, "+10", green, 10},   {10, 5, 2, "+20", green, 20},
      {10, 5, 18, "+100", green, 50}, {105, 0, 1, "+105", green, 26.25f},
      {305, 0, 0, "+305", green, 0},  {-10, 5, 0, "-10", red, -10},
      {-10, 5, 2, "0", red, 0},       {-10, 5, 3, "+5", green, 5},
      {0, 0, 0, "0", kUntinted, 0},   {2.5f, -1, 1, "+1.5", green, 1.5f},
      {1, -3, 1, "-2", red, -2},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE("value " + std::to_string(c.value) + " changer " + std::to_string(c.changer) +
                 " hits " + std::to_string(c.hits));
    // A new recorder for each row, so that grants[0] belongs to this row's gate.
    GatesTesting::UpgradeRecorder recorder;
    UpgradeGate& gate = MakeGate(c.value, c.changer);
    // The ball's power plays no part.
    for (int i = 0; i < c.hits; ++i) gate.OnHit(7);
    EXPECT_EQ(gate.valueText->text(), c.valueLabel);
    EXPECT_EQ(TintOf(gate), c.tint);
    gate.Interact();
    ASSERT_EQ(recorder.grants.size(), 1u);
    EXPECT_EQ(recorder.grants[0].upgradeName, "Firerate");
    EXPECT_FLOAT_EQ(recorder.grants[0].value, c.grant);
    // No frame runs in this loop, so the gate's own delayed removal would not happen before the
    // next row.
    Platform::DestroyImmediate(&gate.sceneObject());
  }
}

TEST_F(UpgradeGateTest, GrantScalingHasItsStepsAtTheUpperBounds) {
  // Each bound belongs to the lower step: up to 20 grants all, up to 100 a half, up to 200 a
  // quarter, up to 300 an eighth, and beyond that nothing. The grant therefore drops just past a
  // bound: 20 gives 20, but 20.5 gives 10.25.
  const std::vector<std::pair<float, float>> table = {
      {-50, -50}, {20, 20},       {20.5f, 10.25f}, {100, 50},   {101, 25.25f},
      {200, 50},  {201, 25.125f}, {300, 37.5f},    {300.5f, 0}, {1e9f, 0},
  };
  for (auto [shown, granted] : table) {
    EXPECT_FLOAT_EQ(UpgradeGate::ScaledGrant(shown), granted) << "shown " << shown;
  }
}

TEST_F(UpgradeGateTest, LabelsShowNameSignedValueAndSignedChanger) {
  UpgradeGate& zero = MakeGate(0, 0, "Zero");
  EXPECT_EQ(zero.upgradeNameText->text(), "Firerate");
  EXPECT_EQ(zero.valueText->text(), "0");
  // Zero is written differently in the two labels: the value has no sign, the changer has a plus.
  EXPECT_EQ(zero.valueChangerText->text(), "+0");
  EXPECT_FALSE(zero.perHitText->sceneObject().activeInHierarchy()) << "hits change nothing";
  UpgradeGate& negative = MakeGate(4, -2.5f, "Negative");
  EXPECT_EQ(negative.valueText->text(), "+4");
  EXPECT_EQ(negative.valueChangerText->text(), "-2.5");
  EXPECT_TRUE(negative.perHitText->sceneObject().activeInHierarchy());
}

TEST_F(UpgradeGateTest, PassingDestroysTheGateATenthOfASecondLater) {
  UpgradeGate& gate = MakeGate(10, 5);
  // The Ref turns false once the object is destroyed, so it can still be asked when the gate
  // reference is no longer valid.
  Platform::Ref<SceneObject> object(&gate.sceneObject());
  gate.Interact();
  Frame(5);  // 0.083 s
  EXPECT_TRUE(object);
  // Seven frames in all, about 0.117 s, which is past the tenth of a second.
  Frame(2);
  EXPECT_FALSE(object);
}

TEST_F(UpgradeGateTest, TakingOneGateOfAPairShutsTheOther) {
  GatesTesting::UpgradeRecorder recorder;
  UpgradeGate& left = MakeGate(10, 5, "Left");
  UpgradeGate& right = MakeGate(3, 1, "Right");
  left.pairedGate = &right;
  right.pairedGate = &left;
  Platform::Ref<UpgradeGate> other(&right);
  left.Interact();
  // Long enough for the left gate to be destroyed, which leaves right.pairedGate pointing at a
  // gate that no longer exists.
  Frame(10);
  ASSERT_TRUE(other);
  EXPECT_FALSE(ColliderOn(right));
  EXPECT_TRUE(right.sceneObject().activeInHierarchy());
  // The paired gate is gone; taking the other one anyway is harmless.
  right.Interact();
  // Shutting a gate only disables its collider. Interact itself does not check that, so the direct
  // call still grants.
  EXPECT_EQ(recorder.grants.size(), 2u);
}

TEST_F(UpgradeGateTest, PunchEndsOnTheRestScaleAlsoWhenHitsComeQuickly) {
  // A rest scale other than 1 shows that the punch returns to the gate's own scale and not to a
  // fixed one.
  UpgradeGate& scaled = MakeGate(1, 1, "Big", nullptr, {2, 2, 2});
  for (int i = 0; i < 4; ++i) {
    scaled.OnHit(1);
    Frame(2);  // each hit cuts the last punch short
  }
  Frame(2);
  const Platform::Vector3 mid = scaled.transform().localScale();
  EXPECT_NE(mid, Platform::Vector3(2, 2, 2));  // still punching
  Frame(10);
  // Compared exactly: if a punch took the half-punched scale of the one it cut short as its rest
  // scale, the gate would end at a different size.
  EXPECT_EQ(scaled.transform().localScale(), Platform::Vector3(2, 2, 2));
}

class GateSealerTest : public UpgradeGateTest {
 protected:
  GateSealer& MakeSealer(int pieces) {
    SceneObject& object = SceneObject::Create("Barrier");
    object.transform().SetPosition({0, 0, 10});
    auto& sealer = object.AddComponent<GateSealer>();
    for (int i = 0; i < pieces; ++i) {
      // Pieces are children at the barrier's own position, so they start at z = 10 in the world.
      SceneObject& piece = SceneObject::Create("Piece " + std::to_string(i), &object.transform());
      sealer.sealObjects.push_back(&piece);
    }
    return sealer;
  }
};

TEST_F(GateSealerTest, PiecesGoFirstThenOneHitOpensThenTheValueRises) {
  GatesTesting::UpgradeRecorder recorder;
  GateSealer& sealer = MakeSealer(2);
  Platform::Ref<SceneObject> first(sealer.sealObjects[0].get());
  Platform::Ref<SceneObject> second(sealer.sealObjects[1].get());
  UpgradeGate& gate = MakeGate(10, 5, "Sealed", &sealer);

  gate.OnHit(1);
  EXPECT_EQ(sealer.SealObjectCounter(), 1);
  EXPECT_EQ(gate.valueText->text(), "+10");
  gate.Interact();  // sealed: no grant, the gate stays
  EXPECT_TRUE(recorder.grants.empty());

  Frame(6);
  // The piece flies up and back within the throw's range while the second waits.
  const Platform::Vector3 flying = first->transform().position();
  EXPECT_GT(flying.y, 0);
  EXPECT_LT(flying.z, 10);
  EXPECT_EQ(second->transform().position(), Platform::Vector3(0, 0, 10));

  gate.OnHit(1);
  // Throwing the last piece does not open the seal; that takes one more hit, which leaves the
  // value alone too.
  EXPECT_TRUE(sealer.isSealed);
  gate.OnHit(1);
  EXPECT_FALSE(sealer.isSealed);
  EXPECT_EQ(gate.valueText->text(), "+10");
  gate.OnHit(1);
  EXPECT_EQ(gate.valueText->text(), "+15");

  Frame(120);  // the 2 s throws are over
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  // The same call that granted nothing while sealed now grants 15, unscaled because it is below
  // 20.
  gate.Interact();
  ASSERT_EQ(recorder.grants.size(), 1u);
  EXPECT_FLOAT_EQ(recorder.grants[0].value, 15);
}

TEST_F(GateSealerTest, ThrownPiecesLandWithinTheSpreadOfTheForce) {
  // The landing point varies from throw to throw, so the bounds are checked on twenty of them.
  for (int round = 0; round < 20; ++round) {
    GateSealer& sealer = MakeSealer(1);
    sealer.sealObjectThrowForce = 4;
    Platform::Ref<SceneObject> piece(sealer.sealObjects[0].get());
    sealer.CheckSealStateAndThrow();
    Frame(119);  // just before the 2 s jump ends, near its end point
    ASSERT_TRUE(piece);
    // Measured from the barrier. With a force of 4 the piece ends at most 4 to either side, at
    // least 2 up and between 1 and 4 towards negative z; the extra 0.01 allows for the last frame
    // still missing.
    const Platform::Vector3 p = piece->transform().position() - Platform::Vector3(0, 0, 10);
    EXPECT_LE(std::abs(p.x), 4.01f);
    EXPECT_GE(p.y, 1.99f);
    EXPECT_LE(p.z, -0.99f);
    EXPECT_GE(p.z, -4.01f);
    Frame(2);
    EXPECT_FALSE(piece);
    Platform::DestroyImmediate(&sealer.sceneObject());
  }
}

TEST_F(GateSealerTest, NoPiecesOpensOnTheFirstHitAndAnEmptyEntryIsReportedOnce) {
  GateSealer& bare = MakeSealer(0);
  bare.CheckSealStateAndThrow();
  EXPECT_FALSE(bare.isSealed);

  GateSealer& holey = MakeSealer(1);
  holey.sealObjects.insert(holey.sealObjects.begin(), nullptr);
  holey.sealObjects.push_back(nullptr);
  // Three entries take three calls, holes included, and the fourth call opens the seal.
  for (int i = 0; i < 4; ++i) holey.CheckSealStateAndThrow();
  EXPECT_FALSE(holey.isSealed);
  // The holes count as pieces, each reported once.
  for (int i = 0; i < 4; ++i) holey.CheckSealStateAndThrow();
  // The four calls after the opening add no errors, so the count stays at one for each hole.
  EXPECT_EQ(log->Count(LogLevel::Error), 2u);
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "Failed to throw a seal piece of 'Barrier': "
                            "GateSealer.sealObjects[0] is not set."));
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "Failed to throw a seal piece of 'Barrier': "
                            "GateSealer.sealObjects[2] is not set."));
}

TEST_F(UpgradeGateTest, SpecialGateGrantsUnscaledOnEveryEntryAndShutsItsPairs) {
  GatesTesting::UpgradeRecorder recorder;
  UpgradeGate& a = MakeGate(1, 1, "A");
  UpgradeGate& b = MakeGate(1, 1, "B");
  UpgradeGate& c = MakeGate(1, 1, "C");
  SceneObject& object = SceneObject::Create("Special");
  auto& special = object.AddComponent<SpecialGate>();
  special.upgradeName = "Size";
  // Scaling would cut 150 to 37.5, so an unscaled grant cannot be mistaken for a scaled one.
  special.value = 150;
  // b goes before the special gate is taken; the third entry was never filled in.
  special.pairedGates = {&a.sceneObject(), &b.sceneObject(), nullptr, &c.sceneObject()};
  // Leaves an entry whose object is gone, which the gate must skip silently, unlike the entry that
  // was never set.
  Platform::DestroyImmediate(&b.sceneObject());
  special.Interact();
  special.Interact();
  ASSERT_EQ(recorder.grants.size(), 2u);
  for (const auto& grant : recorder.grants) {
    EXPECT_EQ(grant.upgradeName, "Size");
    EXPECT_FLOAT_EQ(grant.value, 150);  // a special gate does not scale
  }
  EXPECT_TRUE(log->Contains(LogLevel::Info, "150"));
  EXPECT_FALSE(ColliderOn(a));
  // C comes after both the destroyed and the empty entry, so neither may stop the walk through the
  // list.
  EXPECT_FALSE(ColliderOn(c));
  EXPECT_TRUE(object.activeInHierarchy());
  EXPECT_EQ(log->Count(LogLevel::Error), 1u);  // the empty entry, once
}

}  // namespace
