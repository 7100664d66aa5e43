// The utility components: init actions at their moments, self-destruction, rotation per
// frame, routine surrogates across scene loads, and descendants by tag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Utility/DestroyOnInit.h"
#include "core/Utility/Extensions.h"
#include "core/Utility/GlobalRoutineSurrogate.h"
#include "core/Utility/InitActionComponent.h"
#include "core/Utility/RotateAround.h"
#include "core/Utility/SceneRoutineSurrogate.h"
#include "tests/support/EngineFixture.h"

using Platform::LogLevel;
using Platform::Ref;
using Platform::SceneObject;
using namespace Talvo::Hestor::Common::Utility;

namespace {

// Drives the utility components through the fixture's frames and checks their effects.
// CountingAction counts how often an init action is performed and also serves as the component
// looked for in the tag search, while CountFrames counts the steps of a routine. The two
// surrogates keep static state, so SetUp resets them before each test.
class CountingAction : public InitActionComponent {
 public:
  // The moment is set in the constructor because an action for WhenCreated runs during
  // AddComponent, when setting the field afterwards would be too late.
  explicit CountingAction(InitMoment moment) { actionTime = moment; }
  int performed = 0;

 protected:
  void PerformAction() override { ++performed; }
};

// Counts before it waits, so the first step shows at once. It never ends by itself and writes
// through the pointer on each step, so the counter must outlive it.
Platform::Routine CountFrames(int* frames) {
  for (;;) {
    ++*frames;
    co_await Platform::NextFrame{};
  }
}

class UtilityComponentsTest : public Testing::EngineTest {
 protected:
  void SetUp() override {
    GlobalRoutineSurrogate::ResetForTests();
    SceneRoutineSurrogate::ResetForTests();
  }
};

TEST_F(UtilityComponentsTest, InitActionsRunAtTheirMoment) {
  struct Case {
    InitMoment moment;
    int afterAdd, afterFirstFrame, afterReenable;
  };
  // The counts add up over the three checks. WhenEnabled is the one that runs again on re-enabling
  // and goes from 1 to 2. BeforeFirstFrame starts at 0, since adding the component does not run
  // it, and stays at 1 because there is no second first frame.
  const Case cases[] = {
      {InitMoment::WhenCreated, 1, 1, 1},
      {InitMoment::WhenEnabled, 1, 1, 2},
      {InitMoment::BeforeFirstFrame, 0, 1, 1},
  };
  for (const auto& c : cases) {
    auto& action = SceneObject::Create("action").AddComponent<CountingAction>(c.moment);
    EXPECT_EQ(action.performed, c.afterAdd) << EnumName(c.moment);
    Frame();
    EXPECT_EQ(action.performed, c.afterFirstFrame) << EnumName(c.moment);
    action.SetEnabled(false);
    action.SetEnabled(true);
    Frame();
    EXPECT_EQ(action.performed, c.afterReenable) << EnumName(c.moment);
  }
}

TEST_F(UtilityComponentsTest, DestroyOnInitWarnsAndDestroysAtOnceOrAtTheEndOfTheFrame) {
  SceneObject& now = SceneObject::Create("Editor Gizmo");
  // The object is inactive while the fields are set, so the action for WhenCreated waits for the
  // activation below and finds its final settings.
  now.SetActive(false);
  auto& immediate = now.AddComponent<DestroyOnInit>();
  immediate.actionTime = InitMoment::WhenCreated;
  immediate.immediate = true;
  // The reference turns false once the object is destroyed. The plain reference now must not be
  // used after the activation.
  Ref<SceneObject> nowRef(now);
  now.SetActive(true);
  // No frame has run since the activation, so the object can only have been destroyed at once.
  EXPECT_FALSE(nowRef);
  EXPECT_TRUE(log->Contains(
      LogLevel::Warning, "DestroyOnInit: calling DestroyImmediate (at once) on 'Editor Gizmo'."));

  Ref<SceneObject> later(SceneObject::Create("Marker"));
  later->AddComponent<DestroyOnInit>();  // before its first frame, at the end of that frame
  Frame();
  EXPECT_FALSE(later);
  EXPECT_TRUE(log->Contains(
      LogLevel::Warning, "DestroyOnInit: calling Destroy (at the end of the frame) on 'Marker'."));
}

TEST_F(UtilityComponentsTest, RotateAroundTurnsByItsSpeedEveryFrameWhateverTheStep) {
  SceneObject& spinner = SceneObject::Create("spinner");
  // The object starts turned about z so that the order of rotations matters. Without this, turning
  // about its own y axis and about the parent's would look the same.
  spinner.transform().SetLocalRotation(Platform::Math::Euler(0, 0, 90));
  auto& rotate = spinner.AddComponent<Talvo::Hestor::Common::RotateAround>();
  rotate.rotateAxis = RotateAxis::y;
  rotate.rotateSpeed = 10;
  Frame(2);
  runtime().Tick(0.05);  // a longer step turns it no further
  // Two frames and one longer tick make three steps of 10 degrees, so 30 in all. The turn is
  // multiplied on the right, which makes it about the object's own axis.
  Platform::Quaternion expected = Platform::Math::Euler(0, 0, 90) * Platform::Math::Euler(0, 30, 0);
  EXPECT_LT(Platform::Math::Angle(spinner.transform().localRotation(), expected), 0.01f);
}

TEST_F(UtilityComponentsTest, GlobalSurrogateRoutinesOutliveSceneLoadsSceneOnesDoNot) {
  runtime().scenes().SetBuildList(
      {{"scenes/a.scene.json", nullptr}, {"scenes/b.scene.json", nullptr}});
  runtime().scenes().LoadScene(0);
  Frame();
  int global = 0, scene = 0;
  Platform::RoutineHandle globalRoutine =
      Extensions::StartRoutineInGlobalSurrogate(CountFrames(&global));
  Platform::RoutineHandle sceneRoutine =
      Extensions::StartRoutineInSceneSurrogate(CountFrames(&scene));
  EXPECT_EQ(global, 1) << "the first step runs at once";
  runtime().scenes().LoadScene(1);
  Frame(3);
  EXPECT_GE(global, 3);
  EXPECT_FALSE(sceneRoutine.IsRunning());
  // The exact count at the load is not fixed, so it is noted here and must not have grown one
  // frame later.
  int sceneAtLoad = scene;
  Frame();
  EXPECT_EQ(scene, sceneAtLoad);

  // The global routine would go on writing to a local variable after the test returned, so it has
  // to be stopped before the end.
  Extensions::StopRoutineInGlobalSurrogate(globalRoutine);
  int globalAtStop = global;
  Frame();
  EXPECT_EQ(global, globalAtStop);
}

TEST_F(UtilityComponentsTest, DescendantsByTagComeDepthFirstWithoutTheRoot) {
  SceneObject& root = SceneObject::Create("root");
  // The root has the tag too, so its absence from the result is due to the search leaving it out
  // and not to a missing tag.
  root.SetTag("Target");
  SceneObject& child = SceneObject::Create("child", &root.transform());
  child.SetTag("Target");
  SceneObject& grandchild = SceneObject::Create("grandchild", &child.transform());
  grandchild.SetTag("Target");
  SceneObject::Create("plain", &root.transform());
  SceneObject& second = SceneObject::Create("second", &root.transform());
  second.SetTag("Target");
  second.SetLayer(4);

  std::vector<Platform::Transform*> found =
      Extensions::GetChildsWithTag(root.transform(), "Target");
  // The grandchild comes before second, because a branch is followed to its end before the next
  // sibling.
  EXPECT_EQ(found, (std::vector<Platform::Transform*>{&child.transform(), &grandchild.transform(),
                                                      &second.transform()}));
  EXPECT_EQ(Extensions::GetChildsWithLayer(root.transform(), 4),
            (std::vector<Platform::Transform*>{&second.transform()}));

  // The component search differs from the one for transforms in that it includes the object it
  // starts from. The grandchild has the tag but no action, and second has both but is inactive, so
  // the result is the root's and the child's.
  auto& onRoot = root.AddComponent<CountingAction>(InitMoment::WhenCreated);
  auto& onChild = child.AddComponent<CountingAction>(InitMoment::WhenCreated);
  second.AddComponent<CountingAction>(InitMoment::WhenCreated);
  second.SetActive(false);
  EXPECT_EQ(Extensions::GetComponentsInChildrenWithTag<CountingAction>(onRoot, "Target"),
            (std::vector<CountingAction*>{&onRoot, &onChild}));
}

}  // namespace
