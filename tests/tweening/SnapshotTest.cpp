// Snapshots: capture and write-back in either space under a turned, scaled parent,
// interpolation, the two kinds of equality, the hash recipe, text, and bad spaces.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "tests/support/EngineFixture.h"
#include "tweening/Snapshotting/SnapshotExtensions.h"

using namespace Talvo::Hestor::Common::Snapshotting;
using Platform::Quaternion;
using Platform::SceneObject;
using Platform::Vector3;
namespace Math = Platform::Math;

namespace {

// Holds a child under a parent that is moved, turned by 90 degrees and doubled in size, so that
// mixing up local and world values changes the results.
class SnapshotTest : public Testing::EngineTest {
 protected:
  SceneObject& parent = SceneObject::Create("Parent");
  SceneObject& child = SceneObject::Create("Child");

  SnapshotTest() {
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetRotation(Math::Euler(0, 90, 0));
    parent.transform().SetLocalScale({2, 2, 2});
    // The child's three local values are written after this, so they do not depend on what
    // parenting does to its pose.
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition({1, 2, 3});
    child.transform().SetLocalRotation(Math::Euler(30, 0, 0));
    child.transform().SetLocalScale({0.5f, 1, 1.5f});
  }
};

void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(SnapshotTest, LocalCaptureRestoresExactlyAndWorldWriteTakesLocalValuesAsWorld) {
  Platform::Transform& t = child.transform();
  const Snapshot local = SnapshotExtensions::TakeSnapshot(t, CoordinateSpace::Local);
  const Vector3 worldBefore = t.position();

  // Wipes all three parts, so that each must come back from the snapshot.
  t.SetLocalPosition({0, 0, 0});
  t.SetLocalRotation(Math::Identity());
  t.SetLocalScale({1, 1, 1});
  SnapshotExtensions::SetFromSnapshot(t, local);
  EXPECT_EQ(t.localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(t.localScale(), Vector3(0.5f, 1, 1.5f));
  // The rotation is renormalised on write, so it matches to the last bit or two.
  EXPECT_TRUE(SnapshotExtensions::TakeSnapshot(t, CoordinateSpace::Local) == local);
  ExpectNear(t.position(), worldBefore);

  // The stored local numbers are taken as world values without conversion: local (1, 2, 3) becomes
  // world (1, 2, 3), and the child moves.
  SnapshotExtensions::SetFromSnapshot(t, local, CoordinateSpace::World);
  ExpectNear(t.position(), Vector3(1, 2, 3));
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // ignored.
  EXPECT_NEAR(std::abs(glm::dot(t.rotation(), local.Rotation)), 1.0f, 1e-5f);
  // The scale is always written as local scale.
  EXPECT_EQ(t.localScale(), Vector3(0.5f, 1, 1.5f));

  // World capture of the scale is the overall one.
  const Snapshot world(t, CoordinateSpace::World, false);
  // The parent's uniform 2 times the child's (0.5, 1, 1.5) gives (1, 2, 3).
  ExpectNear(world.Scale, t.lossyScale());
}

TEST_F(SnapshotTest, LerpClampsTAndSlerpsTheRotation) {
  const Snapshot a({0, 0, 0}, Math::Identity(), {1, 1, 1});
  const Snapshot b({10, 0, 0}, Math::Euler(0, 90, 0), {3, 3, 3});
  // Equals is exact, so a t outside 0 to 1 must give the very same bits as the nearest end.
  EXPECT_TRUE(Snapshot::Lerp(a, b, 2).Equals(Snapshot::Lerp(a, b, 1)));
  EXPECT_TRUE(Snapshot::Lerp(a, b, -1).Equals(a));
  const Snapshot half = a.LerpTowards(b, 0.5f);
  ExpectNear(half.Position, {5, 0, 0});
  ExpectNear(half.Scale, {2, 2, 2});
  // Halfway through a yaw of 90 is 45.
  EXPECT_NEAR(Math::EulerAngles(half.Rotation).y, 45, 1e-3f);
}

TEST_F(SnapshotTest, OperatorIsApproximateAndEqualsIsExact) {
  const Snapshot a({1, 2, 3}, Math::Euler(10, 20, 30), {1, 1, 1});
  // The nudge is large enough to be a different float but within the tolerance of the operator;
  // the 1.0001 below is outside it.
  const Snapshot nudged = a.WithPosition({1.000001f, 2, 3});
  EXPECT_TRUE(a == nudged);
  EXPECT_FALSE(a.Equals(nudged));
  EXPECT_TRUE(a.WithPosition({1.0001f, 2, 3}) != a);

  const Snapshot negated = a.WithRotation(-a.Rotation);
  EXPECT_TRUE(a != negated) << "the same turn, but the dot product is -1";

  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Snapshot nanRotation = a.WithRotation(Quaternion(nan, 0, 0, 0));
  // NaN counts as equal to itself in the rotation but not in the position, so a snapshot with a
  // NaN position is not even equal to itself.
  EXPECT_TRUE(nanRotation.Equals(nanRotation));
  const Snapshot nanPosition = a.WithPosition({nan, 0, 0});
  EXPECT_FALSE(nanPosition.Equals(nanPosition));
}

TEST_F(SnapshotTest, HashFollowsTheFixedRecipe) {
  // Bits: 1.0f = 0x3F800000, 2.0f = 0x40000000, 0.5f = 0x3F000000.
  const Snapshot s({1, 2, 0}, Quaternion(1, 0, 0, 0), {0.5f, 0.5f, 0.5f});
  // Shifting 0x40000000 left by 2 pushes its one set bit out of the 32, so y = 2 adds nothing and
  // the result is 0x3F800000.
  const int32_t position = 0x3F800000 ^ static_cast<int32_t>(0x40000000u << 2) ^ 0;
  const int32_t rotation = 0 ^ 0 ^ 0 ^ (0x3F800000 >> 1);
  // The terms are 0x3F000000, 0xFC000000 and 0x0FC00000, which combine to 0xCCC00000. The left
  // shift is done unsigned and then cast back to a signed value.
  const int32_t scale = 0x3F000000 ^ static_cast<int32_t>(0x3F000000u << 2) ^ (0x3F000000 >> 2);
  // Multiplies as unsigned because the product must wrap, and signed overflow is undefined in C++.
  auto times397 = [](int32_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v) * 397u); };
  EXPECT_EQ(s.GetHashCode(), times397(times397(position) ^ rotation) ^ scale);
  // Negative zero differs from zero in its sign bit yet compares equal to it, so both must hash
  // alike.
  EXPECT_EQ(s.WithPosition({-0.0f, 2, 0}).GetHashCode(), s.WithPosition({0, 2, 0}).GetHashCode());
}

TEST_F(SnapshotTest, TextUsesTheFormatAndOneDecimalByDefault) {
  const Snapshot s({0, 1.5f, 0}, Quaternion(1, 0, 0, 0), {1, 1, 1});
  // The quaternion is constructed with w first but printed with w last, so the identity reads
  // (0.0, 0.0, 0.0, 1.0).
  EXPECT_EQ(s.ToString(),
            "Snapshot[ P: (0.0, 1.5, 0.0) | R: (0.0, 0.0, 0.0, 1.0) | S: (1.0, 1.0, 1.0) ]");
  // The first 30 characters end just after the second number. F rounds without grouping digits,
  // unlike N below.
  EXPECT_EQ(s.WithPosition({-1234.5678f, 0, 0}).ToString("F2").substr(0, 30),
            "Snapshot[ P: (-1234.57, 0.00, ");
  EXPECT_EQ(FormatInvariant(1234.5f, "N1"), "1,234.5");
  EXPECT_EQ(FormatInvariant(0.1f, "G"), "0.1");
  EXPECT_EQ(FormatInvariant(1500, "E2"), "1.50E+003");
  EXPECT_THROW(s.ToString("X"), std::invalid_argument);
}

TEST_F(SnapshotTest, BadSpacesNameTheParameterAndValue) {
  const auto bad = static_cast<CoordinateSpace>(5);
  Platform::Transform& t = child.transform();
  try {
    // The bad space is the second of three, so the message must name the rotation's parameter and
    // not just the first one.
    Snapshot(t, CoordinateSpace::Local, bad, CoordinateSpace::Local);
    // Reached only if nothing was thrown; without it the test would pass silently.
    FAIL() << "expected std::out_of_range";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(
        e.what(),
        "Failed to take a snapshot: rotationGetSpace is 5, expected World (0) or Local (1).");
  }
  EXPECT_THROW(SnapshotExtensions::LerpPosition(t, Snapshot(), 0.5f, bad), std::out_of_range);
  EXPECT_THROW(Snapshot().SetTransformPosition(t, bad), std::out_of_range);
  EXPECT_THROW(SnapshotExtensions::DOOrientRotation(t, Snapshot(), bad, 1), std::out_of_range);
}

TEST_F(SnapshotTest, StepwiseLerpApproachesTheStoredPose) {
  Platform::Transform& t = parent.transform();
  const Snapshot target({0, 5, 0}, Math::Euler(0, 0, 0), {1, 1, 1});
  // Each step starts from the pose left by the last and closes a tenth of the gap. After 200 steps
  // 0.9^200, about 7e-10, of it remains, far below the tolerance.
  for (int i = 0; i < 200; ++i) SnapshotExtensions::Lerp(t, target, 0.1f, CoordinateSpace::World);
  ExpectNear(t.position(), {0, 5, 0});
  ExpectNear(t.localScale(), {1, 1, 1});
  EXPECT_NEAR(std::abs(glm::dot(t.rotation(), Math::Identity())), 1.0f, 1e-4f);
}

}  // namespace
