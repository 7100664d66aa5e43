// Euler conventions: the axes the game's data and motion rules assume.
#include <gtest/gtest.h>

#include "platform/app/Math.h"

using namespace Platform;

namespace {
void ExpectVec(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Math, EulerAxesTurnForwardAsTheGameExpects) {
  // Yaw 90 turns forward (+z) to +x; pitch 90 tips forward down; roll 90 turns +x to +y.
  ExpectVec(Math::Euler(0, 90, 0) * Vector3(0, 0, 1), {1, 0, 0});
  ExpectVec(Math::Euler(90, 0, 0) * Vector3(0, 0, 1), {0, -1, 0});
  ExpectVec(Math::Euler(0, 0, 90) * Vector3(1, 0, 0), {0, 1, 0});
}

TEST(Math, EulerAnglesRoundTrip) {
  const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 45, 5}, {80, 200, 300}, {0, 270, 0}};
  for (const auto& c : cases) {
    Quaternion q = Math::Euler(c);
    Vector3 back = Math::EulerAngles(q);
    EXPECT_LT(Math::Angle(Math::Euler(back), q), 1e-2f) << c.x << "," << c.y << "," << c.z;
    ExpectVec(back, c, 1e-2f);
  }
}
