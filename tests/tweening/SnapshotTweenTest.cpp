// Snapshot tweens: the builder's one sequence with per-part settings and a shared config,
// the two-way tweener's flips and state while tweening.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Sequence.h"
#include "tests/support/EngineFixture.h"
#include "tweening/Snapshotting/SnapshotTweenBuilder.h"
#include "platform/tween/TransformTweens.h"
#include "tweening/Utility/BaseTweenSettings.h"
#include "tweening/Utility/TwoWayTweener.h"

using namespace Talvo::Hestor::Common::Snapshotting;
using Platform::SceneObject;
using Platform::Vector3;
using Talvo::Hestor::Common::Utility::TwoWayTweener;
namespace Math = Platform::Math;

namespace {

// The parent sits at y = 10 so that world and local positions of the box differ: a tween that
// ended in the wrong space would be 10 units off. The box is attached without keeping its world
// position, so its local position starts at zero.
class SnapshotTweenTest : public Testing::EngineTest {
 protected:
  SceneObject& parent = SceneObject::Create("Parent");
  SceneObject& box = SceneObject::Create("Box");
  // Bound from box, so it must stay declared after it: members are initialised in declaration
  // order.
  Platform::Transform& t = box.transform();
  SnapshotTweenTest() {
    parent.transform().SetPosition({0, 10, 0});
    t.SetParent(&parent.transform(), false);
  }
  // Steps whole frames at 60 a second. Adding 0.5 before the cast rounds to the nearest frame
  // instead of cutting off: 0.25 s gives 15 frames and 1.1 s gives 66.
  void Seconds(float s) { Frame(static_cast<int>(s * 60 + 0.5f)); }
};

TEST_F(SnapshotTweenTest, BuilderReachesThePoseWithPerPartSpaces) {
  const Snapshot pose({1, 2, 3}, Math::Euler(0, 90, 0), {2, 2, 2});
  SnapshotExtensions::DOOrient(t, pose, 0.5f)
      .SetPositionSpace(CoordinateSpace::World)
      .SetRotationSpace(CoordinateSpace::Local)
      .SetAllEase(Platform::Ease::OutQuad)
      .Build();
  Seconds(0.25f);
  // Out-quad at half time is 1 - 0.5 * 0.5 = 0.75 of the way, so x should be near 0.75; linear
  // would give 0.5 and fail.
  EXPECT_GT(t.position().x, 0.5f) << "out-quad is past half way at half time";
  EXPECT_LT(t.position().x, 1.0f);
  // 15 and 18 frames make 0.55 s, just past the 0.5 s tween, so the checks below read end values.
  Seconds(0.3f);
  EXPECT_NEAR(t.position().x, 1, 1e-5f);
  EXPECT_NEAR(t.position().y, 2, 1e-5f) << "world position, not 2 above the parent";
  // A quaternion and its negative are the same rotation, hence the absolute value of the dot
  // product.
  EXPECT_NEAR(std::abs(glm::dot(t.localRotation(), pose.Rotation)), 1, 1e-5f);
  EXPECT_EQ(t.localScale(), Vector3(2, 2, 2));
}

TEST_F(SnapshotTweenTest, DisabledPartsStayOutAndASharedConfigIsChangedInPlace) {
  const Snapshot pose({5, 0, 0}, Math::Euler(0, 90, 0), {3, 3, 3});
  // The order of these calls matters: everything is switched off first and rotation back on after.
  // The other way round nothing would be left to run.
  Platform::Sequence only = SnapshotExtensions::DOOrient(t, pose, 0.5f)
                                .SetAllTweensEnabled(false)
                                .SetRotationTweenEnabled(true)
                                .Build();
  EXPECT_NEAR(only.Duration(), 0.5f, 1e-6f);
  Seconds(0.6f);
  // The pose asks for x = 5 and scale 3, so a position or scale part that still ran would show
  // here.
  EXPECT_EQ(t.localPosition(), Vector3(0, 0, 0));
  EXPECT_EQ(t.localScale(), Vector3(1, 1, 1));
  EXPECT_NEAR(Math::EulerAngles(t.localRotation()).y, 90, 1e-3f);

  auto config = std::make_shared<SnapshotTweenConfig>();
  // This overload keeps the caller's config rather than a copy, as the pointer comparison below
  // confirms.
  SnapshotTweenBuilder builder = SnapshotExtensions::DOOrient(t, pose, *config);
  // Copying a builder copies only its pointer to the config. A duration set through the copy
  // therefore changes what the first builder and the caller see too.
  SnapshotTweenBuilder copy = builder;
  copy.SetDuration(3);
  EXPECT_EQ(config->Duration, 3);
  EXPECT_EQ(builder.Config.get(), config.get());

  // With no part enabled Build still returns a usable sequence, one of length 0.
  Platform::Sequence empty =
      SnapshotExtensions::DOOrient(t, pose).SetAllTweensEnabled(false).Build();
  EXPECT_EQ(empty.Duration(), 0);
}

// Two poses 10 units apart on x and one-second linear tweens, so x reads as ten times the elapsed
// seconds on the way out.
class TwoWayTweenerTest : public SnapshotTweenTest {
 protected:
  // The tweener gets plain pointers to these, so they must live as long as it may start a tween.
  SnapshotTweenConfig toFirst, toSecond;
  TwoWayTweener& tweener = box.AddComponent<TwoWayTweener>();
  TwoWayTweenerTest() {
    toFirst.Duration = 1;
    toSecond.Duration = 1;
    toFirst.SetAllEase(Platform::Ease::Linear);
    toSecond.SetAllEase(Platform::Ease::Linear);
    // The same local pose the box starts in, so a first tween to the second pose covers the full
    // 10 units.
    tweener.FirstSnapshot = Snapshot({0, 0, 0}, Math::Identity(), {1, 1, 1});
    tweener.SecondSnapshot = Snapshot({10, 0, 0}, Math::Identity(), {1, 1, 1});
    tweener.ToFirstTweenConfig = &toFirst;
    tweener.ToSecondTweenConfig = &toSecond;
  }
};

TEST_F(TwoWayTweenerTest, NextFlipsBetweenThePosesAndReportsTweening) {
  int done = 0;
  tweener.TweenToNext(false, [&] { ++done; });
  EXPECT_EQ(tweener.CurrentState, TwoWayTweener::State::Second) << "set when the tween starts";
  EXPECT_TRUE(tweener.IsCurrentlyTweening);
  Seconds(1.1f);
  EXPECT_NEAR(t.localPosition().x, 10, 1e-4f);
  EXPECT_FALSE(tweener.IsCurrentlyTweening);
  EXPECT_EQ(done, 1);

  tweener.TweenToNext();
  EXPECT_EQ(tweener.CurrentState, TwoWayTweener::State::First);
  Seconds(1.1f);
  EXPECT_NEAR(t.localPosition().x, 0, 1e-4f);
}

TEST_F(TwoWayTweenerTest, ReversingMidwayStopsWhereItIsOrJumpsToTheEnd) {
  tweener.TweenToSecond();
  Seconds(0.5f);
  // After 30 frames x should be 5. The 0.2 of slack covers one frame of difference, which is 10 /
  // 60 or about 0.17.
  const float midway = t.localPosition().x;
  EXPECT_NEAR(midway, 5, 0.2f);
  // Without an argument the running tween is dropped where it stands, not completed.
  tweener.TweenToFirst();
  EXPECT_TRUE(tweener.IsCurrentlyTweening);
  Frame();
  EXPECT_LT(t.localPosition().x, midway) << "heads back from where it stopped";
  Seconds(1.1f);
  EXPECT_NEAR(t.localPosition().x, 0, 1e-4f);

  tweener.TweenToSecond();
  Seconds(0.5f);
  tweener.TweenToFirst(true);
  // Read with no frame in between: the jump to x = 10 happens inside the call, before the way back
  // starts.
  EXPECT_NEAR(t.localPosition().x, 10, 1e-4f) << "completed to the second pose first";
  EXPECT_TRUE(tweener.IsCurrentlyTweening) << "the new tween is running";
  Seconds(1.1f);
  EXPECT_NEAR(t.localPosition().x, 0, 1e-4f);
  EXPECT_FALSE(tweener.IsCurrentlyTweening);
}

TEST_F(TwoWayTweenerTest, AMissingConfigIsReportedAndNothingMoves) {
  tweener.ToSecondTweenConfig = nullptr;
  // A null config leads to one logged error and no tween; it does not throw.
  tweener.TweenToSecond();
  Seconds(1.1f);
  EXPECT_EQ(t.localPosition().x, 0);
  EXPECT_FALSE(tweener.IsCurrentlyTweening);
  EXPECT_EQ(log->Count(Platform::LogLevel::Error), 1u);
  // The next pose is chosen from the current state. A value that names no pose throws instead of
  // picking one.
  tweener.CurrentState = static_cast<TwoWayTweener::State>(7);
  EXPECT_THROW(tweener.TweenToNext(), std::out_of_range);
}

}  // namespace

namespace {

class BaseTweenSettingsTest : public SnapshotTweenTest {};

TEST_F(BaseTweenSettingsTest, SettingsReportTheirTotalAndApplyDelayCurveAndSpeed) {
  Talvo::Hestor::Common::Utility::BaseTweenSettings settings;
  settings.duration = 2;
  settings.delay = 0.5f;
  EXPECT_EQ(settings.TotalDuration(), 2.5f);
  EXPECT_EQ(settings.Speed(), 2);

  // A curve that jumps straight to the end: after the delay the move is done at once.
  settings.customCurve = true;
  // Both keys hold the value 1, at times 0 and 1, so the curve stands at its end from the start.
  settings.curve.keys = {{0, 1, 0, 0}, {1, 1, 0, 0}};
  Platform::Tween move = Platform::DOLocalMoveX(t, 10, settings.duration);
  settings.ApplySettings(move);
  EXPECT_EQ(move.Delay(), 0.5f);
  Seconds(0.4f);
  EXPECT_EQ(t.localPosition().x, 0) << "still in the delay";
  // Now 0.6 s in, only 0.1 s into a 2 s move. A linear ease would have reached 0.5, so 10 proves
  // the curve was used.
  Seconds(0.2f);
  EXPECT_NEAR(t.localPosition().x, 10, 1e-4f);

  // Speed-based: 2 units a second over 4 units takes 2 s.
  Talvo::Hestor::Common::Utility::BaseTweenSettings speed;
  speed.duration = 2;
  speed.speedBased = true;
  speed.ease = Platform::Ease::Linear;
  Platform::Tween back = Platform::DOLocalMoveX(t, 6, speed.duration);
  speed.ApplySettings(back);
  // The move starts from 10, where the jump left the box. One second at 2 units a second brings it
  // to 8, and 0.05 of slack covers a frame's step of about 0.033.
  Seconds(1.0f);
  EXPECT_NEAR(t.localPosition().x, 8, 0.05f);
}

}  // namespace
