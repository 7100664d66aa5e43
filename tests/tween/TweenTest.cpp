// Tweens on transforms and values: end values and timing of every shortcut, the shapes
// of jumps and punches, delays, speed, time scale, killing, targets, callbacks and
// errors, and awaiting completion from a routine.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/app/Math.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/ValueTweens.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {

// Compares axis by axis, so a failure names the component that is off. The checks are non-fatal,
// and the test goes on after one. The default tolerance suits end values; samples taken in
// mid-flight pass a wider one.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class TweenTest : public Testing::EngineTest {
 protected:
  SceneObject& Make(const char* name, Vector3 position = {0, 0, 0}) {
    SceneObject& o = SceneObject::Create(name);
    o.transform().SetPosition(position);
    return o;
  }
};

// ---- Every shortcut reaches its end value exactly, on the frame its duration ends. ----

struct ShortcutCase {
  const char* name;
  // The test sets the ease on the returned handle, so a case only has to pick the shortcut, the
  // end value and the 0.5 s.
  std::function<Tween(Transform&)> start;   // a 0.5 s tween with linear ease
  std::function<Vector3(Transform&)> read;  // the tweened quantity
  Vector3 end;
  Vector3 middle;  // after 0.25 s
};
// Named by its name in test listings, not by its bytes.
void PrintTo(const ShortcutCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface is mixed in rather than TestWithParam, which would bring in a second
// ::testing::Test base beside the one from the engine fixture.
class ShortcutTest : public TweenTest, public ::testing::WithParamInterface<ShortcutCase> {};

// The frame counts rest on 60 frames a second: 15 frames reach the middle, 14 more stop one short
// of the end, and the 30th must complete the tween.
TEST_P(ShortcutTest, ReachesItsEndExactlyWhenItsTimeIsUp) {
  const ShortcutCase& c = GetParam();
  // Under a moved, turned and scaled parent, so that world and local space differ.
  SceneObject& parent = Make("Parent", {10, 0, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  // With the scale of 2 and this quarter turn, a shortcut that mixed up the two spaces would miss
  // its values. Local (0, 3, 0), for example, is world (10, 6, 0), since a yaw leaves y alone and
  // the scale doubles it.
  parent.transform().SetLocalRotation(Math::Euler(0, 90, 0));
  // No position or rotation is set, so in local space the mover starts unturned at zero, while in
  // world space it already has the parent's yaw of 90.
  SceneObject& object = SceneObject::Create("Mover", &parent.transform());
  int completions = 0;
  Tween t = c.start(object.transform());
  // The ease is set before the first frame runs, so no step is taken with the default one. The
  // counter is captured by reference and has to outlive the tween.
  t.SetEase(Ease::Linear).OnComplete([&] { ++completions; });

  Frame(15);
  ExpectNear(c.read(object.transform()), c.middle, 2e-3f);
  Frame(14);  // 29 frames: one short of 0.5 s
  EXPECT_TRUE(t.IsActive());
  EXPECT_EQ(completions, 0);
  Frame();
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t.IsActive());
  ExpectNear(c.read(object.transform()), c.end, 1e-4f);
  // Further frames must not fire the completion callback again.
  Frame(5);
  EXPECT_EQ(completions, 1);
}

Vector3 WorldPosition(Transform& t) {
  return t.position();
}
Vector3 LocalPosition(Transform& t) {
  return t.localPosition();
}
// Rotations are compared by where they send one lopsided vector, which sidesteps the
// many Euler spellings of one rotation.
const Vector3 kProbe(0.3f, 0.5f, 0.8f);
// Returns the turned probe vector, not angles, so an expected value has to come from Turned() to
// be comparable.
Vector3 WorldEuler(Transform& t) {
  return t.rotation() * kProbe;
}
Vector3 LocalEuler(Transform& t) {
  return t.localRotation() * kProbe;
}
// Gives the expected side of a rotation case in the form the readers above return. A yaw of 180,
// for example, sends the probe (0.3, 0.5, 0.8) to (-0.3, 0.5, -0.8).
Vector3 Turned(float x, float y, float z) {
  return Math::Euler(x, y, z) * kProbe;
}
Vector3 LocalScale(Transform& t) {
  return t.localScale();
}

// The last argument names each test instance after its case, so a new case needs a name that is
// unique in this list and made of letters and digits; GoogleTest rejects duplicates and names with
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Shortcuts, ShortcutTest,
    ::testing::Values(
        // The object starts at the parent's origin: world (10, 0, 0), local (0, 0, 0).
        ShortcutCase{"Move",
                     [](Transform& t) {
                       // World x already is 10, so only y and z travel: halfway is (10, 2, 1).
                       return DOMove(t, {10, 4, 2}, 0.5f);
                     },
                     WorldPosition,
                     {10, 4, 2},
                     {10, 2, 1}},
        ShortcutCase{"LocalMove",
                     [](Transform& t) {
                       return DOLocalMove(t, {1, 2, 3}, 0.5f);
                     },
                     LocalPosition,
                     {1, 2, 3},
                     {0.5f, 1, 1.5f}},
        ShortcutCase{"MoveX",
                     [](Transform& t) { return DOMoveX(t, 14, 0.5f); },
                     WorldPosition,
                     {14, 0, 0},
                     {12, 0, 0}},
        ShortcutCase{"MoveY",
                     [](Transform& t) { return DOMoveY(t, -2, 0.5f); },
                     WorldPosition,
                     {10, -2, 0},
                     {10, -1, 0}},
        ShortcutCase{"MoveZ",
                     [](Transform& t) { return DOMoveZ(t, 6, 0.5f); },
                     WorldPosition,
                     {10, 0, 6},
                     {10, 0, 3}},
        ShortcutCase{"LocalMoveX",
                     [](Transform& t) { return DOLocalMoveX(t, 3, 0.5f); },
                     LocalPosition,
                     {3, 0, 0},
                     {1.5f, 0, 0}},
        ShortcutCase{"LocalMoveY",
                     [](Transform& t) { return DOLocalMoveY(t, 3, 0.5f); },
                     LocalPosition,
                     {0, 3, 0},
                     {0, 1.5f, 0}},
        ShortcutCase{"LocalMoveZ",
                     [](Transform& t) { return DOLocalMoveZ(t, 3, 0.5f); },
                     LocalPosition,
                     {0, 0, 3},
                     {0, 0, 1.5f}},
        ShortcutCase{"Rotate",
                     [](Transform& t) {
                       // The world yaw starts at the parent's 90, not at 0, so halfway to 180 is
                       // 135.
                       return DORotate(t, {0, 180, 0}, 0.5f);
                     },
                     WorldEuler, Turned(0, 180, 0), Turned(0, 135, 0)},
        ShortcutCase{"LocalRotate",
                     [](Transform& t) {
                       return DOLocalRotate(t, {40, 0, 0}, 0.5f);
                     },
                     LocalEuler, Turned(40, 0, 0), Turned(20, 0, 0)},
        ShortcutCase{"RotateBeyond360",
                     [](Transform& t) {
                       // The middle value tells the long way from the short one. Turning the full
                       // 300 degrees passes 150 halfway, whereas the shortest route to the same
                       // end pose goes back 60 degrees and would pass -30.
                       return DOLocalRotate(t, {0, 300, 0}, 0.5f, RotateMode::FastBeyond360);
                     },
                     LocalEuler, Turned(0, 300, 0), Turned(0, 150, 0)},
        ShortcutCase{
            "RotateQuaternion",
            [](Transform& t) { return DORotateQuaternion(t, Math::Euler(0, 10, 0), 0.5f); },
            // From the parent's yaw of 90 down to 10.
            WorldEuler, Turned(0, 10, 0), Turned(0, 50, 0)},
        ShortcutCase{
            "LocalRotateQuaternion",
            [](Transform& t) { return DOLocalRotateQuaternion(t, Math::Euler(0, 60, 0), 0.5f); },
            LocalEuler, Turned(0, 60, 0), Turned(0, 30, 0)},
        ShortcutCase{"Scale",
                     [](Transform& t) {
                       // The scale starts at 1 on each axis, so y stays put and the others are
                       // halfway at 2 and 1.5.
                       return DOScale(t, {3, 1, 2}, 0.5f);
                     },
                     LocalScale,
                     {3, 1, 2},
                     {2, 1, 1.5f}},
        ShortcutCase{"UniformScale",
                     [](Transform& t) { return DOScale(t, 0.0f, 0.5f); },
                     LocalScale,
                     {0, 0, 0},
                     {0.5f, 0.5f, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Jumps and punches ----

TEST_F(TweenTest, JumpArcsPeakAtTheJumpPowerAndLandOnTheEnd) {
  struct Case {
    int jumps;
    // The jumps share the second equally and each tops out at its own middle. Two jumps take 30
    // frames each, so the peaks fall on frames 15 and 45.
    std::vector<int> peakFrames;  // frames (of 60 in 1 s) at which the height tops out
  };
  for (const Case& c : {Case{1, {30}}, Case{2, {15, 45}}, Case{3, {10, 30, 50}}}) {
    SceneObject& ball = Make("Ball", {0, 1, 0});
    Tween t = DOJump(ball.transform(), {6, 1, 3}, 2.0f, c.jumps, 1.0f).SetEase(Ease::Linear);
    std::vector<float> heights;  // above the straight line from start to end (y = 1)
    for (int f = 1; f <= 60; ++f) {
      Frame();
      Vector3 p = ball.transform().position();
      // The ground track must stay linear whatever the number of jumps: 0.1 of x per frame.
      EXPECT_NEAR(p.x, 6.0f * f / 60, 1e-3f);
      heights.push_back(p.y - 1);
    }
    std::vector<int> peaks;
    // Index f holds the height after frame f + 1, hence the + 1 when a peak is stored. The strict
    // test on the left and the loose one on the right count a top of two equal samples once. The
    // bounds keep both neighbours inside the 60 samples.
    for (int f = 1; f < 59; ++f)
      if (heights[f] > heights[f - 1] && heights[f] >= heights[f + 1]) peaks.push_back(f + 1);
    EXPECT_EQ(peaks, c.peakFrames) << c.jumps << " jumps";
    for (int f : c.peakFrames) EXPECT_NEAR(heights[f - 1], 2.0f, 1e-3f);
    EXPECT_FALSE(t.IsActive());
    // Compared exactly: the last frame must land on the end value itself, with no rest of the arc
    // left over.
    EXPECT_EQ(ball.transform().position(), Vector3(6, 1, 3));
    DestroyImmediate(ball);
  }
}

TEST_F(TweenTest, PunchShakesAroundTheScaleAndReturnsToItExactly) {
  SceneObject& gate = Make("Gate");
  const Vector3 start(1.3f, 0.7f, 2.1f);
  gate.transform().SetLocalScale(start);
  // The punch is a fifth of the scale on each axis, so x, the axis sampled below, is pushed by 0.2
  // * 1.3 = 0.26. It lasts 0.1 s, which is the six frames of the loop.
  DOPunchScale(gate.transform(), 0.2f * start, 0.1f, 7, 0.4f);
  // Both extremes start at 0, the resting offset, so smallest turns negative only if the scale
  // really drops below its start.
  float largest = 0, smallest = 0;
  for (int f = 0; f < 6; ++f) {
    Frame();
    float dx = gate.transform().localScale().x - start.x;
    largest = std::max(largest, dx);
    smallest = std::min(smallest, dx);
  }
  EXPECT_GT(largest, 0.05f);                        // it swelled,
  EXPECT_LT(smallest, 0);                           // swung back past the start,
  // The bound works out to -0.104, the elasticity of 0.4 applied to the push of 0.26.
  EXPECT_GT(smallest, -0.4f * 0.2f * 1.3f);         // but no further than the elasticity allows,
  EXPECT_EQ(gate.transform().localScale(), start);  // and came back exactly.
}

TEST_F(TweenTest, PunchesRestartedBeforeTheyEndNeverDrift) {
  // The game's pattern: stop the running punch by completing it, then start another.
  SceneObject& statue = Make("Statue");
  const Vector3 start(0.9f, 1.1f, 1.0f);
  statue.transform().SetLocalScale(start);
  Tween punch;
  for (int hit = 0; hit < 6; ++hit) {
    // On the first pass the handle is still empty and completing it must do nothing. On later
    // passes this has to come before the new punch, which would otherwise take a scale caught in
    // mid-swing as its resting value.
    punch.Complete();
    // Exact equality matters here, because even a tiny error per hit would add up over the
    // restarts.
    EXPECT_EQ(statue.transform().localScale(), start);
    punch = DOPunchScale(statue.transform(), 0.2f * start, 0.1f, 7, 0.4f);
    // Two of the punch's six frames leave it in mid-swing when the next hit comes.
    Frame(2);
    EXPECT_NE(statue.transform().localScale(), start);
  }
  Frame(10);
  EXPECT_EQ(statue.transform().localScale(), start);
}

// ---- Timing: delays, speed, time scale ----

TEST_F(TweenTest, DelayHoldsTheStartAndReadsTheStartValueWhenPlayBegins) {
  SceneObject& o = Make("Box");
  // The value -1 stands for "not played yet", as no frame has that number.
  int playedAt = -1;
  DOMoveX(o.transform(), 10, 0.5f).SetDelay(0.25f).SetEase(Ease::Linear).OnPlay([&] {
    playedAt = static_cast<int>(Time::frameCount());
  });
  Frame(5);
  // A tween that had read its start when it was created would later jump back towards 0 and be at
  // 5, not 7, at its middle.
  o.transform().SetPosition({4, 0, 0});  // moved during the delay
  Frame(9);
  EXPECT_EQ(playedAt, -1);
  // Still exactly 4 after 14 frames: a waiting tween must not write to the position.
  EXPECT_EQ(o.transform().position().x, 4);
  Frame();  // 15 frames = 0.25 s
  EXPECT_EQ(playedAt, 15);
  Frame(15);
  EXPECT_NEAR(o.transform().position().x, 7, 1e-3f);  // halfway from 4, not from 0
  Frame(15);
  EXPECT_EQ(o.transform().position().x, 10);
}

TEST_F(TweenTest, SpeedBasedTweensTakeTheirDistanceOverTheSpeed) {
  SceneObject& o = Make("Cart", {0, 0, 0});
  // With SetSpeedBased the third argument is a speed, not a time. The distance is the length of
  // (6, 8, 0), which is 10.
  Tween t = DOMove(o.transform(), {6, 8, 0}, 5.0f).SetSpeedBased().SetEase(Ease::Linear);
  Frame(119);  // distance 10 at 5 per second: 2 s
  EXPECT_TRUE(t.IsActive());
  // Read while the tween is still active, by which time the speed has been turned into seconds.
  EXPECT_NEAR(t.Duration(), 2.0f, 1e-6f);
  Frame();
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(o.transform().position(), Vector3(6, 8, 0));
}

TEST_F(TweenTest, TimeScaleZeroFreezesGameTimeTweensButNotRealTimeOnes) {
  SceneObject& game = Make("Game");
  SceneObject& menu = Make("Menu");
  Tween a = DOMoveX(game.transform(), 5, 0.5f);
  Tween b = DOMoveX(menu.transform(), 5, 0.5f).SetIgnoreTimeScale();
  Frame(6);
  // Recorded rather than worked out, since this tween keeps the default ease.
  float frozenAt = game.transform().position().x;
  Time::SetTimeScale(0);
  Frame(60);
  EXPECT_EQ(game.transform().position().x, frozenAt);
  // A time scale of 0 does not pause the tween: it still counts as playing, but gets no time to
  // advance by.
  EXPECT_TRUE(a.IsPlaying());
  EXPECT_FALSE(b.IsActive());
  EXPECT_EQ(menu.transform().position().x, 5);
  Time::SetTimeScale(1);
  // Six frames ran before the freeze, so 24 more complete the 30 of half a second. Had the frozen
  // frames counted, the tween would have ended long before.
  Frame(24);
  EXPECT_EQ(game.transform().position().x, 5);
}

TEST_F(TweenTest, YoyoLoopsGoThereAndBack) {
  SceneObject& o = Make("Door");
  int completions = 0;
  // The duration is that of one loop, so there and back takes 30 frames.
  DOMoveY(o.transform(), 2, 0.25f)
      .SetEase(Ease::Linear)
      .SetLoops(2, LoopType::Yoyo)
      .OnComplete([&] { ++completions; });
  Frame(15);
  EXPECT_NEAR(o.transform().position().y, 2, 1e-4f);
  Frame(8);
  // Eight of the 15 frames back have run, so the door is at 2 - 16/15, about 0.933.
  EXPECT_NEAR(o.transform().position().y, 2 - 2 * 8 / 15.0f, 1e-3f);
  Frame(7);
  EXPECT_EQ(o.transform().position().y, 0);
  // The callback belongs to the whole tween, not to each loop.
  EXPECT_EQ(completions, 1);
}

// ---- Kill, complete, targets ----

TEST_F(TweenTest, KillWithAndWithoutCompletion) {
  struct Case {
    bool complete;
    float x;  // where the object is left
    int completions;
  };
  for (const Case& c : {Case{false, 2.5f, 0}, Case{true, 10, 1}}) {
    SceneObject& o = Make("Box");
    int completions = 0, kills = 0;
    Tween t = DOMoveX(o.transform(), 10, 0.5f)
                  .SetEase(Ease::Linear)
                  .OnComplete([&] { ++completions; })
                  .OnKill([&] { ++kills; });
    // Seven of 30 frames put the box near 2.333, a value that rounding makes awkward to compare
    // exactly.
    Frame(7);
    o.transform().SetPosition({2.5f, 0, 0});  // so that "left where it was" is exact
    t.Kill(c.complete);
    EXPECT_FALSE(t.IsActive());
    // Long past the tween's planned end, so a killed tween that still wrote to the position or
    // called back would show.
    Frame(60);
    EXPECT_EQ(o.transform().position().x, c.x) << "complete=" << c.complete;
    EXPECT_EQ(completions, c.completions);
    // OnKill runs once in both cases, also when the kill completes the tween first.
    EXPECT_EQ(kills, 1);
    DestroyImmediate(o);
  }
}

TEST_F(TweenTest, DestroyingTheTargetEndsItsTweensSilently) {
  SceneObject& doomed = Make("Doomed");
  SceneObject& other = Make("Other");
  int callbacks = 0;
  Tween a = DOMoveX(doomed.transform(), 5, 0.5f).OnComplete([&] { ++callbacks; }).OnKill([&] {
    ++callbacks;
  });
  // A second tween on the same object shows that destruction ends more than the first one found.
  Tween b = DOScale(doomed.transform(), 2.0f, 0.5f);
  Tween c = DOMoveX(other.transform(), 5, 0.5f);
  Frame(3);
  Destroy(doomed);
  Frame(2);
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  EXPECT_TRUE(c.IsActive());
  // OnKill is counted along with OnComplete: neither may run once the target is gone.
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(TweenSystem::Current().activeCount(), 1u);
}

TEST_F(TweenTest, ATransformTweenMayBelongToAComponentOfAnotherObject) {
  struct Gate : Component {};
  SceneObject& icon = Make("Icon");
  SceneObject& panel = Make("Panel");
  Gate& owner = panel.AddComponent<Gate>();
  // SetTarget changes whom the tween belongs to, but not what it moves: the icon goes on moving
  // while the panel's component decides how long the tween lives.
  Tween t = DOMoveX(icon.transform(), 5, 1).SetEase(Ease::Linear).SetTarget(&owner);
  Frame(30);
  EXPECT_NEAR(icon.transform().position().x, 2.5f, 1e-3f);
  EXPECT_EQ(KillTweens(icon.transform()), 0);  // found by its target, not by what it moves
  DestroyImmediate(&owner);
  Frame();
  EXPECT_FALSE(t.IsActive());
  // The icon outlives the owner and stays where it was, instead of being snapped to the end at 5.
  EXPECT_NEAR(icon.transform().position().x, 2.5f, 1e-3f);
}

TEST_F(TweenTest, KillTweensOfATargetTouchesOnlyThatTarget) {
  SceneObject& a = Make("A");
  SceneObject& b = Make("B");
  DOMoveX(a.transform(), 5, 1);
  DOScale(a.transform(), 3.0f, 1);
  Tween keep = DOMoveX(b.transform(), 5, 1);
  Frame(2);
  EXPECT_TRUE(IsTweening(a.transform()));
  // The returned count covers both of this object's tweens, and completing them puts position and
  // scale on their end values at once.
  EXPECT_EQ(KillTweens(a.transform(), /*complete=*/true), 2);
  EXPECT_FALSE(IsTweening(a.transform()));
  EXPECT_EQ(a.transform().position().x, 5);
  EXPECT_EQ(a.transform().localScale(), Vector3(3, 3, 3));
  EXPECT_TRUE(keep.IsActive());
}

TEST_F(TweenTest, AStaleHandleNeverReachesTheTweenThatReusedItsSlot) {
  SceneObject& o = Make("Box");
  Tween old = DOMoveX(o.transform(), 5, 1);
  // Killing frees the slot at once, which lets the next tween take it.
  old.Kill();
  Tween fresh = DOMoveY(o.transform(), 5, 1);
  // This guards the test's premise: without a reused slot, the calls below would prove nothing.
  EXPECT_EQ(old.index(), fresh.index());  // the slot was reused
  old.Kill();
  old.Complete();
  // If any of these calls reached the new tween, it would be inactive below or, with 3 s of delay,
  // still be at 0 after the 60 frames.
  old.SetDelay(3);
  EXPECT_FALSE(old.IsActive());
  EXPECT_TRUE(fresh.IsActive());
  Frame(60);
  EXPECT_EQ(o.transform().position().y, 5);
}

TEST_F(TweenTest, ValueTweensAndFadesWriteThroughTheirSetter) {
  // A type local to this test, which the tween headers cannot know, so DOFade has to work through
  // alpha() and SetAlpha().
  struct Group : Component {
    float a = 1;
    float alpha() const { return a; }
    void SetAlpha(float v) { a = v; }
  };
  SceneObject& logo = Make("Logo");
  Group& group = logo.AddComponent<Group>();
  float value = 2;
  Tween v =
      TweenTo([&] { return value; }, [&](float x) { value = x; }, 12, 0.5f).SetEase(Ease::Linear);
  Tween fade = DOFade(group, 0, 0.5f).SetEase(Ease::Linear);
  Frame(15);
  EXPECT_NEAR(value, 7, 1e-3f);
  // Has to be read before the component is destroyed, as the reference dangles afterwards.
  EXPECT_NEAR(group.a, 0.5f, 1e-3f);
  // The fade belongs to the group: destroying the component ends it.
  DestroyImmediate(&group);
  // The value tween has no tie to the group, so it must run on to 12 while the fade is gone.
  Frame(15);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_EQ(value, 12);
  EXPECT_FALSE(v.IsActive());
}

// ---- Errors and routines ----

TEST_F(TweenTest, ExceptionsInCallbacksAreReportedAndTheFrameGoesOn) {
  SceneObject& ball = Make("Ball");
  SceneObject& other = Make("Other");
  DOMoveX(ball.transform(), 1, 0.1f).OnComplete([] { throw std::runtime_error("boom"); });
  float value = 0;
  // This one fails in its setter, not in a callback. It has no object to be named after, so the
  // log calls it 'tween'.
  TweenTo([] { return 0.0f; }, [](float) { throw std::runtime_error("bad setter"); }, 1, 0.1f);
  // A healthy tween next to the failing ones: an exception that escaped the update could keep it
  // from finishing.
  Tween ok = DOMoveX(other.transform(), 1, 0.1f).OnComplete([&] { value = 1; });
  Frame(10);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Failed to run OnComplete on 'Ball': boom."));
  EXPECT_TRUE(
      log->Contains(LogLevel::Error, "Failed to run a tween setter on 'tween': bad setter."));
  EXPECT_EQ(log->Count(LogLevel::Error), 2u);  // the failing setter was stopped, not retried
  EXPECT_EQ(value, 1);
  EXPECT_FALSE(ok.IsActive());
  // The tweens that threw must have been removed as well, not left behind in the system.
  EXPECT_EQ(TweenSystem::Current().activeCount(), 0u);
}

TEST_F(TweenTest, ABadDurationIsReportedAndTheTweenEndsAtOnce) {
  SceneObject& o = Make("Box");
  int completions = 0;
  DOMoveX(o.transform(), 3, -1).OnComplete([&] { ++completions; });
  // NaN needs its own case because comparisons such as "less than 0" are false for it and would
  // let it through.
  DOMoveY(o.transform(), 4, NAN);
  Frame();
  EXPECT_EQ(o.transform().position(), Vector3(3, 4, 0));
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "Failed to time a tween: the duration must be 0 or more seconds, not "
                            "-1.000000; it ends at once."));
  // One error for each bad tween, so the NaN one is reported too although only the text for -1 is
  // compared.
  EXPECT_EQ(log->Count(LogLevel::Error), 2u);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensWhileTheyRun) {
  SceneObject& o = Make("Box");
  Tween second;
  Tween first = DOMoveX(o.transform(), 1, 0.1f);
  // Set in a separate statement so that the lambda captures a handle that already holds the tween.
  // The lambda goes on using its captures after the kill, so a callback must survive the end of
  // its own tween, and no reference into the pool may be relied on across the call.
  first.OnUpdate([&] {
    first.Kill();  // kills itself from inside its own callback
    for (int i = 0; i < 600; ++i) second = DOMoveY(o.transform(), 3, 0.1f);  // grows the pool
  });
  Frame();
  EXPECT_FALSE(first.IsActive());
  EXPECT_TRUE(second.IsActive());
  Frame(10);
  EXPECT_EQ(o.transform().position().y, 3);
  // All 600 tweens made in the callback have to finish and be removed, not just the last one,
  // whose handle was kept.
  EXPECT_EQ(TweenSystem::Current().activeCount(), 0u);
}

class Awaiter : public Component {
 public:
  // Has to be set before Run() starts, which reads it when it reaches the wait.
  Tween tween;
  std::vector<std::string> log;
  Routine Run() {
    log.push_back("start@" + std::to_string(Time::frameCount()));
    co_await tween.WaitForCompletion();
    log.push_back("done@" + std::to_string(Time::frameCount()));
  }
};

TEST_F(TweenTest, ARoutineAwaitsCompletionOrKill) {
  SceneObject& o = Make("Host");
  Awaiter& host = o.AddComponent<Awaiter>();
  Frame();  // frame 1
  host.tween = DOMoveX(o.transform(), 1, 0.1f);
  // The routine runs up to its first wait inside this call, which is why "start" carries the
  // number of the frame already past.
  host.StartRoutine(host.Run());
  Frame(6);  // the tween completes in frame 7's tween phase...
  EXPECT_EQ(host.log, (std::vector<std::string>{"start@1"}));
  Frame();  // ...and the routine sees it in the next frame's routine phase.
  EXPECT_EQ(host.log, (std::vector<std::string>{"start@1", "done@8"}));

  host.log.clear();
  // At 10 s this tween cannot complete in the one frame that follows, so only the kill can wake
  // the routine.
  host.tween = DOMoveX(o.transform(), 2, 10);
  host.StartRoutine(host.Run());
  host.tween.Kill();
  Frame();
  EXPECT_EQ(host.log, (std::vector<std::string>{"start@8", "done@9"}));
}

}  // namespace
