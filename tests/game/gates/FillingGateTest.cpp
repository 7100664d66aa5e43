// Filling gates: the fill display, stars and the label of the next grant, the grant by
// the highest star and the sink; the three-sub-gate variant; filling collectibles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/InterfaceBus/InterfaceBus.h"
#include "game/events/ConveyorCollectibleAddedToGateEvent.h"
#include "game/gates/FillingCollectible.h"
#include "game/gates/FillingGate.h"
#include "game/gates/FillingGate2.h"
#include "game/gates/FillingGateUpgrade.h"
#include "game/gates/GateStar.h"
#include "platform/app/Log.h"
#include "platform/physics/Collider.h"
#include "tests/game/gates/GatesFixture.h"

using Platform::LogLevel;
using Platform::SceneObject;
using Talvo::Game::FillingCollectible;
using Talvo::Game::FillingGate;
using Talvo::Game::FillingGate2;
using Talvo::Game::FillingGateUpgrade;
using Talvo::Game::GateStar;
using Talvo::Hestor::Common::LevelStartEvent;
using Talvo::Hestor::Common::EventBus::EventBus;

namespace {

// Runs filling gates and filling collectibles against small scenes built in code, with bricks
// delivered as direct calls instead of flying objects. A gate's display offset starts at 1 and
// falls by 0.06 / modifier a brick; reaching 0 completes a star, or a sub-gate in the three-part
// variant. The tests therefore count bricks around that edge, then call Interact and run frames to
// watch the grant and the sink. The fixtures build gates inactive, wire the fields and only then
// switch them on, so a field set after activation would miss the gate's start-up.
class FillingGateTest : public GatesTesting::GatesTest {
 protected:
  // A "Firerate" gate granting 1, 2, 3 with three stars; built inactive and switched on
  // so that its components are created with their fields set, as from data.
  FillingGate& MakeGate(float modifier) {
    SceneObject& object = SceneObject::Create("Filling Gate");
    object.SetActive(false);
    object.transform().SetPosition({0, 0, 20});
    Trigger(object);
    auto& upgrade = object.AddComponent<FillingGateUpgrade>();
    upgrade.upgradeName = "Firerate";
    upgrade.value1 = 1;
    upgrade.value2 = 2;
    upgrade.value3 = 3;
    auto& gate = object.AddComponent<FillingGate>();
    gate.fillingGateUpgrade = &upgrade;
    gate.gateDifficultyModifier = modifier;
    gate.upgradeText = &Label(object, "Upgrade Text");
    gate.fillingGateMeshRenderer = &FillDisplay(object, "Display");
    // Stars are pushed in the order they are to fill: index 0 belongs to the first star, index 2
    // to the third. Each carries two child objects, of which one is shown at a time.
    for (int i = 0; i < 3; ++i) {
      SceneObject& starObject = SceneObject::Create("Star", &object.transform());
      auto& star = starObject.AddComponent<GateStar>();
      star.filledStar = &SceneObject::Create("Filled", &starObject.transform());
      star.unfilledStar = &SceneObject::Create("Unfilled", &starObject.transform());
      gate.stars.push_back(&star);
    }
    object.SetActive(true);
    Frame();  // before its first frame the label shows the first grant
    return gate;
  }
  // Reads the filled figure's own active flag, so the answer doesn't depend on whether the gate
  // above it is active.
  static bool StarShown(FillingGate& gate, int i) {
    return gate.stars[i]->filledStar->activeSelf();
  }
  // Calls the gate's handler directly with a fill value of 1, so no brick object, physics or frame
  // is involved and the result can be checked at once.
  static void AddBricks(FillingGate& gate, int n) {
    for (int i = 0; i < n; ++i) gate.OnFillingCollectibleAdded(1);
  }
};

TEST_F(FillingGateTest, BricksFillStarByStarAndTheLabelShowsTheNextGrant) {
  FillingGate& gate = MakeGate(1);
  EXPECT_EQ(gate.upgradeText->text(), "+20 Firerate");
  EXPECT_FALSE(StarShown(gate, 0));
  EXPECT_TRUE(gate.stars[0]->unfilledStar->activeSelf());

  // 16 x 0.06 = 0.96 leaves 0.04 on the display, just short of a star. The 17th brick would bring
  // it to -0.02, which completes the star; the display then restarts at exactly 1, so the
  // overshoot isn't carried into the next star.
  AddBricks(gate, 16);
  EXPECT_EQ(gate.starCounter, 0);
  EXPECT_NEAR(FillOf(*gate.fillingGateMeshRenderer), 0.04f, 1e-4f);
  AddBricks(gate, 1);  // the 17th brick fills the first star and empties the display
  EXPECT_TRUE(gate.isFirstStarFilled);
  EXPECT_TRUE(StarShown(gate, 0));
  EXPECT_EQ(gate.upgradeText->text(), "+40 Firerate");
  EXPECT_FLOAT_EQ(FillOf(*gate.fillingGateMeshRenderer), 1);

  // With no carry-over each star costs a full 17 bricks: the second completes at 34, the third at
  // 51. After the third the display stays at 0 instead of restarting.
  AddBricks(gate, 17);
  EXPECT_TRUE(gate.isSecondStarFilled);
  EXPECT_EQ(gate.upgradeText->text(), "+60 Firerate");
  AddBricks(gate, 17);
  EXPECT_TRUE(gate.isThirdStarFilled);
  EXPECT_TRUE(StarShown(gate, 2));
  EXPECT_EQ(gate.starCounter, 3);
  EXPECT_FLOAT_EQ(FillOf(*gate.fillingGateMeshRenderer), 0);  // full

  AddBricks(gate, 5);  // a full gate stays full
  EXPECT_EQ(gate.starCounter, 3);
  EXPECT_FLOAT_EQ(FillOf(*gate.fillingGateMeshRenderer), 0);
}

// Checks that a drive-through makes at most one grant, the value of the highest filled star, and
// not the sum of the stars below it.
TEST_F(FillingGateTest, DrivingThroughSinksTheGateAndGrantsByTheHighestStar) {
  struct Case {
    int bricks;
    std::vector<float> grants;
  };
  // The counts sit on the edges of 17 bricks a star: 16 is one short and grants nothing, 17 grants
  // value1, 34 grants value2 alone, and 60 is past the 51 that fill the gate, so it still grants
  // value3.
  for (const Case& c : std::vector<Case>{{0, {}}, {16, {}}, {17, {1}}, {34, {2}}, {60, {3}}}) {
    SCOPED_TRACE(std::to_string(c.bricks) + " bricks");
    // A new recorder for each case, alive before Interact, so that grants of an earlier case
    // aren't counted here.
    GatesTesting::UpgradeRecorder recorder;
    FillingGate& gate = MakeGate(1);
    AddBricks(gate, c.bricks);
    gate.Interact();
    // Checked before any frame runs: the grant is made inside Interact, while the sink takes time.
    // The size is asserted because the loop below indexes both lists by it.
    ASSERT_EQ(recorder.grants.size(), c.grants.size());
    for (size_t i = 0; i < c.grants.size(); ++i) {
      EXPECT_EQ(recorder.grants[i].upgradeName, "Firerate");
      EXPECT_FLOAT_EQ(recorder.grants[i].value, c.grants[i]);
    }
    // The sink takes 180 frames from y 0 to -10. At frame 90 the out-quad curve gives 1 - (1 -
    // 0.5)^2 = 0.75, hence -7.5; the next wait has one frame to spare so that the end value is
    // surely reached.
    Frame(90);
    EXPECT_NEAR(gate.transform().position().y, -7.5f, 1e-3f);  // out-quad: 3/4 at half time
    Frame(91);
    EXPECT_FLOAT_EQ(gate.transform().position().y, -10);
    // Each case builds its own gate, so the old one is removed before the next is made.
    Platform::DestroyImmediate(&gate.sceneObject());
  }
}

TEST_F(FillingGateTest, DefaultDifficultyTakesAFiftiethOfTheModifierOneStep) {
  FillingGate& gate = MakeGate(100);
  AddBricks(gate, 10);
  // 0.06 / 100 = 0.0006 a brick, so ten bricks only bring the display from 1 to 0.994. A larger
  // modifier means a slower gate.
  EXPECT_NEAR(FillOf(*gate.fillingGateMeshRenderer), 1 - 10 * 0.0006f, 1e-5f);
  EXPECT_EQ(gate.starCounter, 0);
}

TEST_F(FillingGateTest, MissingStarsAndDisplayAreReportedOnceAndSkipped) {
  SceneObject& object = SceneObject::Create("Bare Gate");
  object.SetActive(false);
  auto& gate = object.AddComponent<FillingGate>();
  gate.gateDifficultyModifier = 1;
  object.SetActive(true);
  Frame();
  // Sixty bricks would fill a complete gate, and each one meets the missing display; the total of
  // two errors below shows that it is reported once and not per brick.
  for (int i = 0; i < 60; ++i) gate.OnFillingCollectibleAdded(1);
  gate.Interact();
  EXPECT_EQ(gate.starCounter, 0);  // without a display nothing can fill
  EXPECT_TRUE(
      log->Contains(LogLevel::Error,
                    "Failed to fill 'Bare Gate': FillingGate.fillingGateMeshRenderer is not set."));
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "Failed to show the grant of 'Bare Gate': "
                            "FillingGate.fillingGateUpgrade is not set."));
  EXPECT_EQ(log->Count(LogLevel::Error), 2u);
}

class FillingGate2Test : public GatesTesting::GatesTest {
 protected:
  // Builds the three-part gate without running a frame, so what the tests read first is the state
  // left by activation alone.
  FillingGate2& MakeGate() {
    SceneObject& object = SceneObject::Create("Filling Gate 2");
    object.SetActive(false);
    Trigger(object);
    auto& gate = object.AddComponent<FillingGate2>();
    gate.gateDifficultyModifier = 1;
    // Pointers to the numbered fields let one loop wire all three sub-gates; the same index must
    // mean the same sub-gate in all three arrays.
    Platform::Ref<SceneObject>* gates[] = {&gate.gate1, &gate.gate2, &gate.gate3};
    Platform::Ref<Platform::MeshRenderer>* displays[] = {&gate.fillingGateMeshRenderer1,
                                                         &gate.fillingGateMeshRenderer2,
                                                         &gate.fillingGateMeshRenderer3};
    std::vector<Platform::Ref<SceneObject>>* icons[] = {&gate.gate1Icons, &gate.gate2Icons,
                                                        &gate.gate3Icons};
    for (int i = 0; i < 3; ++i) {
      SceneObject& sub = SceneObject::Create("Sub " + std::to_string(i), &object.transform());
      Trigger(sub);
      *gates[i] = &sub;
      *displays[i] = &FillDisplay(object, "Display " + std::to_string(i));
      SceneObject& icon = SceneObject::Create("Icon", &object.transform());
      // Icons start hidden, so one that is active later was switched on by the gate.
      icon.SetActive(false);
      icons[i]->push_back(&icon);
    }
    object.SetActive(true);
    return gate;
  }
  // Needs a sub-gate with a collider, as MakeGate gives each of them; the component is used
  // without a null check.
  static bool ColliderOn(const Platform::Ref<SceneObject>& gate) {
    return gate->GetComponent<Platform::Collider>()->enabled();
  }
};

TEST_F(FillingGate2Test, TheBrickThatCompletesADisplayUnlocksItsGateAndStartsTheNext) {
  FillingGate2& gate = MakeGate();
  // The triggers are already off before the first frame, so a locked sub-gate can't be touched
  // even at the start.
  EXPECT_FALSE(ColliderOn(gate.gate1));
  EXPECT_FALSE(ColliderOn(gate.gate2));
  EXPECT_FALSE(ColliderOn(gate.gate3));

  // One brick from empty: the next one completes display 1.
  gate.fillingGateMeshRenderer1->material().SetTextureOffset(
      Platform::MaterialProperty::kEmissionMap, {0, 0.05f});
  // 0.05 - 0.06 = -0.01 completes display 1, and the same call goes on to lower display 2 from 1
  // to 0.94. One brick thus counts on both, unlike the star gate, where the completing brick adds
  // nothing to the next star.
  gate.OnFillingCollectibleAdded(1);
  EXPECT_EQ(gate.gateCounter, 1);
  EXPECT_TRUE(gate.gate1Icons[0]->activeSelf());
  EXPECT_FALSE(gate.gate2Icons[0]->activeSelf());
  EXPECT_TRUE(ColliderOn(gate.gate1));
  EXPECT_FALSE(ColliderOn(gate.gate2));
  EXPECT_NEAR(FillOf(*gate.fillingGateMeshRenderer2), 0.94f, 1e-5f);   // lowered once
  EXPECT_NEAR(FillOf(*gate.fillingGateMeshRenderer1), -0.01f, 1e-5f);  // never reset

  // Sixteen are enough here because display 2 already stands at 0.94, and 16 x 0.06 = 0.96 takes
  // it below 0.
  for (int i = 0; i < 16; ++i) gate.OnFillingCollectibleAdded(1);
  EXPECT_EQ(gate.gateCounter, 2);
  EXPECT_TRUE(ColliderOn(gate.gate2));
  EXPECT_FALSE(ColliderOn(gate.gate3));
  // Seventeen steps come to 1.02, enough to complete display 3 even from a full 1.
  for (int i = 0; i < 17; ++i) gate.OnFillingCollectibleAdded(1);
  EXPECT_EQ(gate.gateCounter, 3);
  EXPECT_TRUE(ColliderOn(gate.gate3));
  EXPECT_TRUE(gate.gate3Icons[0]->activeSelf());

  gate.Interact();  // sinks; the sub-gates grant on their own
  Frame(181);
  EXPECT_FLOAT_EQ(gate.transform().position().y, -10);
}

class FillingCollectibleTest : public GatesTesting::GatesTest {};

TEST_F(FillingCollectibleTest, ShowsItsFigureFromTheStartUntilThePlayerReachesIt) {
  SceneObject& player = SceneObject::Create("Player");
  // The counter gets no reference to the player; the bus is the only way this test offers it one,
  // so the registration comes before the counter exists.
  Talvo::Hestor::Common::InterfaceBus::InterfaceBus<Platform::Transform>::Register(
      &player.transform());
  SceneObject& object = SceneObject::Create("Counter");
  object.SetActive(false);
  object.transform().SetPosition({0, 0, 5});
  auto& counter = object.AddComponent<FillingCollectible>();
  Platform::TextLabel& label = Label(object, "Figure");
  counter.fillValueText = &label;
  object.SetActive(true);
  // After the first frame the text is already set but the label is hidden; only the level's start
  // shows it.
  Frame();
  EXPECT_EQ(label.text(), "0 / 6");
  EXPECT_FALSE(label.sceneObject().activeSelf());

  EventBus<LevelStartEvent>::Emit(nullptr, LevelStartEvent(0, 0));
  EXPECT_TRUE(label.sceneObject().activeSelf());
  EXPECT_EQ(label.text(), "0 / 6");

  // The edge is tested from both sides: at z 4.9 the counter at z 5 still shows its figure, and at
  // exactly 5 it is collected, so being level with it counts as reaching it.
  player.transform().SetPosition({0, 0, 4.9f});
  Frame();
  EXPECT_TRUE(label.sceneObject().activeSelf());
  player.transform().SetPosition({0, 0, 5});
  Frame();
  EXPECT_FALSE(label.sceneObject().activeSelf());
  EXPECT_TRUE(counter.IsCollected());
}

TEST_F(FillingCollectibleTest, EnteringAFillingGateAnnouncesItsFigureAndEndsIt) {
  struct Recorder {
    std::vector<float> fills;
    void On(Platform::Object*, const Talvo::Game::ConveyorCollectibleAddedToGateEvent& e) {
      fills.push_back(e.fillValue);
    }
  } recorder;
  using Bus = EventBus<Talvo::Game::ConveyorCollectibleAddedToGateEvent>;
  Bus::AddListener({&recorder, &Recorder::On});

  SceneObject& gate = SceneObject::Create("Gate");
  gate.transform().SetPosition({0, 0, 3});
  gate.AddComponent<FillingGate>();
  Trigger(gate);
  SceneObject& object = SceneObject::Create("Counter");
  // The counter carries the kinematic body and the gate only a trigger; the test moves the counter
  // by setting its position.
  object.AddComponent<Platform::Rigidbody>(true);
  Trigger(object);
  object.AddComponent<FillingCollectible>();
  // A Ref turns false once its object is destroyed, which the plain reference can't show; after
  // the second frame only this handle may be used.
  Platform::Ref<SceneObject> counter(&object);
  Frame();
  EXPECT_TRUE(recorder.fills.empty());
  // From 3 units away to 0.5, which makes the triggers overlap. The announced value is 0 because
  // the counter has gathered nothing yet.
  object.transform().SetPosition({0, 0, 2.5f});
  Frame();
  EXPECT_EQ(recorder.fills, std::vector<float>{0});
  EXPECT_FALSE(counter);
  // The bus holds a pointer to the local recorder, so it has to be removed before the test
  // returns. The checks above are EXPECTs, which don't leave the function early, so this line is
  // reached.
  Bus::RemoveListener({&recorder, &Recorder::On});
}

}  // namespace

namespace {

TEST_F(FillingGateTest, ADifficultyThatIsNotAboveZeroIsReportedOnceAndFillsNothing) {
  struct Case {
    float modifier;
    std::string shown;
  };
  // NaN is a case of its own because each comparison with it is false: a test for "0 or less"
  // would let it pass, while a test for "above 0" rejects it.
  for (const Case& c : std::vector<Case>{{0, "0"}, {-2, "-2"}, {NAN, "NaN"}}) {
    SCOPED_TRACE(c.shown);
    // Cleared before the gate is built, so the count of one covers this gate's start-up and its
    // three bricks but no earlier case.
    log->Clear();
    FillingGate& gate = MakeGate(c.modifier);
    AddBricks(gate, 3);
    EXPECT_EQ(gate.starCounter, 0);
    EXPECT_FLOAT_EQ(FillOf(*gate.fillingGateMeshRenderer), 1);
    EXPECT_EQ(log->Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log->Contains(LogLevel::Error,
                              "Failed to fill 'Filling Gate': "
                              "FillingGate.gateDifficultyModifier is " +
                                  c.shown + "; it must be a number above 0."));
    Platform::DestroyImmediate(&gate.sceneObject());
  }
}

}  // namespace
