// Animators: controllers checked when assigned, triggers and conditions choosing states,
// exit times, speed parameters, clips written onto children and blend shapes, and
// cross-fades.
#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/Animator.h"
#include "platform/app/Math.h"
#include "platform/engine/Runtime.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {

// A catapult: Idle holds the arm down; the trigger "Shoot" plays Throw (the arm swings up
// and the spoon widens over 0.5 s at speed 1), which returns to Idle when it has played.
std::shared_ptr<AnimatorController> Catapult() {
  // Each call builds a new controller with its own clips, so a test can change one and leave the
  // others as they are.
  auto throwClip = std::make_shared<AnimationClip>();
  throwClip->name = "Throw";
  ClipTrack arm;
  arm.path = "Arm";
  arm.property = ClipProperty::LocalRotation;
  // Rotation keys are Euler angles in degrees: the arm goes from 0 to -60 at 0.25 s and is back at
  // 0 at 0.5 s. Keys must stand in time order or the controller is refused.
  arm.keys = {{0, {0, 0, 0}}, {0.25f, {-60, 0, 0}}, {0.5f, {0, 0, 0}}};
  ClipTrack spoon;
  spoon.path = "Arm/Spoon";
  spoon.property = ClipProperty::BlendShapeWeight;
  spoon.blendShape = "Key 1";
  // The weight is carried in x of the key: halfway, at 0.25 s, it is 50.
  spoon.keys = {{0, {0, 0, 0}}, {0.5f, {100, 0, 0}}};
  throwClip->tracks = {arm, spoon};

  auto idleClip = std::make_shared<AnimationClip>();
  idleClip->name = "Idle";
  idleClip->loop = true;
  ClipTrack rest;
  rest.path = "Arm";
  rest.property = ClipProperty::LocalPosition;
  // One key makes a constant pose. Idle writes only the arm's position, Throw only its rotation
  // and the spoon, so neither state overwrites what the other wrote.
  rest.keys = {{0, {0, 1, 0}}};
  idleClip->tracks = {rest};

  auto c = std::make_shared<AnimatorController>();
  c->name = "Catapult";
  c->parameters = {{"Speed", AnimatorParameterType::Float, 1, 0, false},
                   {"Shoot", AnimatorParameterType::Trigger, 0, 0, false},
                   {"Level", AnimatorParameterType::Int, 0, 0, false}};
  c->states = {{"Idle", idleClip, 1, ""}, {"Throw", throwClip, 1, "Speed"}};
  // The trigger leaves Idle at once, without an exit time. The way back has no condition, only
  // exit time 1, the clip's full length: 0.5 s at speed 1. Both switches have a fade of 0 s.
  c->transitions = {{"Idle", "Throw", {{"Shoot", ConditionMode::If, 0}}, false, 0, 0},
                    {"Throw", "Idle", {}, true, 1.0f, 0}};
  return c;
}

// Holds the object tree that the track paths name, Arm and Arm/Spoon below the root, with the
// animator on the root. Tests step time with Frame, 1/60 s each, and read the pose back from the
// arm and the spoon.
class AnimatorTest : public Testing::EngineTest {
 protected:
  void SetUp() override {
    arm = &SceneObject::Create("Arm", &root.transform());
    SceneObject& spoonObject = SceneObject::Create("Spoon", &arm->transform());
    auto mesh = std::make_shared<Mesh>(Mesh::CreatePrimitive(PrimitiveType::Box));
    std::string error;
    // The name must match the blendShape of the spoon track; the tests read this shape as index 0.
    mesh->AddScaleBlendShape("Key 1", {2, 1, 1}, {0, 0, 0}, &error);
    spoon = &spoonObject.AddComponent<SkinnedMeshRenderer>();
    spoon->SetMesh(mesh);
    animator = &root.AddComponent<Animator>(Catapult());
  }
  // Turns the forward axis by the arm's rotation and reads the angle from its y: at pitch -60, y
  // is 0.866 and asin(-0.866) gives -60. This holds between -90 and 90 only. The clamp keeps a y
  // rounded just past 1 from making asin return NaN.
  float Pitch() const {
    Vector3 up = arm->transform().localRotation() * Vector3(0, 0, 1);
    return std::asin(std::clamp(-up.y, -1.0f, 1.0f)) * Math::kRad2Deg;
  }
  SceneObject& root = SceneObject::Create("Catapult");
  SceneObject* arm = nullptr;
  SkinnedMeshRenderer* spoon = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ATriggerPlaysTheClipOnceAndTheExitTimeReturnsToIdle) {
  Frame();
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_EQ(arm->transform().localPosition(), Vector3(0, 1, 0));
  animator->SetTrigger("Shoot");
  Frame();  // the throw starts in the frame that sees the trigger
  EXPECT_EQ(animator->currentStateName(), "Throw");
  // The frame that starts the throw does not advance it, so these 15 frames are the whole 0.25 s.
  Frame(15);  // 0.25 s into the throw: the arm is up
  EXPECT_NEAR(Pitch(), -60, 0.5f);
  EXPECT_NEAR(spoon->GetBlendShapeWeight(0), 50, 0.5f);
  // Thirty frames in all bring the clip to 0.5 s, normalized time 1, and the exit transition fires
  // in that same frame.
  Frame(15);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  // The throw ended on its last keys; Idle does not touch the spoon.
  EXPECT_NEAR(spoon->GetBlendShapeWeight(0), 100, 1e-3f);
  EXPECT_NEAR(Pitch(), 0, 1e-3f);
  Frame(30);
  EXPECT_EQ(animator->currentStateName(), "Idle");  // the trigger was used up
}

TEST_F(AnimatorTest, ACopyPlaysItsOwnObjectsFromTheDefaultState) {
  animator->SetFloat("Speed", 2);
  animator->SetTrigger("Shoot");
  Frame();
  Frame();
  ASSERT_EQ(animator->currentStateName(), "Throw");

  SceneObject& copy = Instantiate(root);
  Animator& other = *copy.GetComponent<Animator>();
  EXPECT_EQ(other.currentStateName(), "Idle");
  EXPECT_EQ(other.GetFloat("Speed"), 1) << "parameters start at their defaults";
  Transform* copyArm = copy.transform().Find("Arm");
  ASSERT_NE(copyArm, nullptr);
  copyArm->SetLocalPosition({0, 5, 0});
  Frame();
  EXPECT_EQ(copyArm->localPosition(), Vector3(0, 1, 0)) << "the copy poses its own arm";
  EXPECT_EQ(animator->currentStateName(), "Throw");
  EXPECT_LT(Pitch(), -1) << "the original's arm goes on with its throw";
}

TEST_F(AnimatorTest, TheSpeedParameterScalesTheState) {
  animator->SetFloat("Speed", 2.5f);
  animator->SetTrigger("Shoot");
  Frame(7);  // 0.1 s at 2.5x = 0.25 s of clip, less the frame the transition took
  EXPECT_EQ(animator->currentStateName(), "Throw");
  EXPECT_NEAR(animator->normalizedTime(), 6 * 2.5f / 60 / 0.5f, 1e-3f);
  // Twelve advancing frames at 2.5x make 0.5 s of clip, which reaches the exit time.
  Frame(6);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_EQ(animator->GetFloat("Speed"), 2.5f);
}

TEST_F(AnimatorTest, WrongNamesAndTypesAreReportedOnceAndChangeNothing) {
  animator->SetFloat("speed", 3);    // names are exact
  animator->SetFloat("speed", 3);    // reported once only
  animator->SetBool("Shoot", true);  // a trigger, not a bool
  animator->Play("Shot");
  EXPECT_EQ(log->Messages(LogLevel::Error),
            (std::vector<std::string>{
                "Failed to set the float parameter 'speed' on 'Catapult': the controller "
                "'Catapult' has no such parameter.",
                "Failed to set the bool parameter 'Shoot' on 'Catapult': it is a trigger "
                "parameter, not a bool one.",
                "Failed to play state 'Shot' on 'Catapult': the controller 'Catapult' has no "
                "such state."}));
  // Had the bool call set the trigger, these frames would have entered Throw.
  Frame(5);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_EQ(animator->GetFloat("Speed"), 1);
}

TEST_F(AnimatorTest, ControllersWithBrokenReferencesAreRefused) {
  struct Case {
    std::function<void(AnimatorController&)> breakIt;
    const char* problem;
  };
  const Case cases[] = {
      {[](AnimatorController& c) { c.transitions[0].to = "Shot"; },
       "transitions[0].to: no state named 'Shot'"},
      {[](AnimatorController& c) { c.transitions[0].conditions[0].mode = ConditionMode::Greater; },
       "transitions[0].conditions[0].parameter: the test does not fit the type of 'Shoot'"},
      {[](AnimatorController& c) { c.states[1].speedParameter = "Shoot"; },
       "states[1].speedParameter: no float parameter named 'Shoot'"},
      {[](AnimatorController& c) { c.defaultState = "Run"; }, "defaultState: no state named 'Run'"},
      {[](AnimatorController& c) {
         // The state gets a changed copy of its clip. With the first and last keys swapped the
         // times run 0.5, 0.25, 0, so keys[1] is the first one out of order.
         auto clip = std::make_shared<AnimationClip>(*c.states[1].clip);
         std::swap(clip->tracks[0].keys[0], clip->tracks[0].keys[2]);
         c.states[1].clip = clip;
       },
       "states[1].clip 'Throw': tracks[0].keys[1].time: keys must be in time order"},
  };
  for (const Case& c : cases) {
    log->Clear();
    auto broken = Catapult();
    c.breakIt(*broken);
    EXPECT_FALSE(animator->SetController(broken));
    EXPECT_EQ(log->Messages(LogLevel::Error),
              std::vector<std::string>{"Failed to use animator controller 'Catapult' on "
                                       "'Catapult': " +
                                       std::string(c.problem) + "."});
    EXPECT_EQ(animator->controller()->name, "Catapult");  // the old one stays
    // Both controllers are named Catapult, so the name cannot tell them apart; an empty Check
    // shows that the broken one was not taken.
    EXPECT_EQ(animator->controller()->Check(), "");
  }
}

TEST_F(AnimatorTest, ACrossFadeStartsFromThePoseTheObjectHas) {
  auto c = Catapult();
  c->transitions[0].duration = 0.1f;
  ASSERT_TRUE(animator->SetController(c));
  Frame();
  // Idle has no rotation track, so it does not overwrite this before the fade begins.
  arm->transform().SetLocalRotation(Math::Euler(30, 0, 0));  // knocked by game code
  animator->SetTrigger("Shoot");
  Frame();  // the fade begins from +30
  // Three frames are half of the 0.1 s fade. The bound below is the clip's own value by now, -60 *
  // 3 / 15 = -12; the mix with +30 must lie between the two.
  Frame(3);
  float p = Pitch();
  EXPECT_GT(p, -60 * 3.0f / 15);  // not yet at the clip's own value
  EXPECT_LT(p, 30);
}

}  // namespace
