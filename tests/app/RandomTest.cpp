// The shared generator: replayable state, range contracts and distributions.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/app/Math.h"
#include "platform/app/Random.h"

using Platform::Random;

namespace {

// Seeds the one generator that Random shares, draws from it and checks the results. Because the
// state is shared, each test sets its own seed first and does not depend on the tests before it.
// Replay is checked by comparing whole runs of draws, ranges by drawing thousands of values
// against their bounds.
std::vector<uint32_t> Draw(int n) {
  std::vector<uint32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(Random::NextUInt());
  return out;
}

}  // namespace

TEST(Random, SameSeedGivesSameSequence) {
  Random::InitState(42);
  auto a = Draw(16);
  Random::InitState(42);
  EXPECT_EQ(a, Draw(16));
  Random::InitState(43);
  EXPECT_NE(a, Draw(16));
}

TEST(Random, RestoredStateReplaysTheFollowingDraws) {
  Random::InitState(7);
  Draw(5);
  Random::State saved = Random::state();
  // A braced list evaluates its elements from left to right, so the three draws come in the same
  // order here and in the replay below.
  auto ints = std::vector<int32_t>{Random::Range(0, 100), Random::Range(-5, 5), Random::Range(3, 9)};
  float f = Random::Range(-2.0f, 2.0f);
  Draw(100);
  Random::SetState(saved);
  EXPECT_EQ(Random::state(), saved);
  EXPECT_EQ(ints, (std::vector<int32_t>{Random::Range(0, 100), Random::Range(-5, 5), Random::Range(3, 9)}));
  EXPECT_EQ(f, Random::Range(-2.0f, 2.0f));
}

TEST(Random, SeedZeroAndAllZeroStateStillDraw) {
  Random::InitState(0);
  EXPECT_NE(Random::NextUInt(), Random::NextUInt());
  Random::SetState({0, 0, 0, 0});
  EXPECT_NE(Random::NextUInt(), 0u);
}

TEST(Random, IntRangeIsHalfOpen) {
  Random::InitState(1);
  struct Case { int32_t min, max, lo, hi; };
  const Case cases[] = {
      {0, 3, 0, 2},     // exclusive max
      {-4, -1, -4, -2}, // negative spans
      {5, 5, 5, 5},     // empty range yields min
      {3, 0, 1, 3},     // reversed: (max, min]
      {INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX - 1},
  };
  for (const auto& c : cases) {
    bool sawLo = false, sawHi = false;
    for (int i = 0; i < 2000; ++i) {
      int32_t v = Random::Range(c.min, c.max);
      ASSERT_GE(v, c.lo) << c.min << ".." << c.max;
      ASSERT_LE(v, c.hi) << c.min << ".." << c.max;
      sawLo |= v == c.lo;
      sawHi |= v == c.hi;
    }
    // Both ends must turn up only in narrow ranges, where 2000 draws are plenty; in the full int
    // range they hardly ever would. The width is taken in 64 bits because it overflows int32_t
    // there.
    if (c.hi - static_cast<int64_t>(c.lo) < 10) {
      EXPECT_TRUE(sawLo && sawHi) << c.min << ".." << c.max;
    }
  }
}

TEST(Random, FloatDrawsStayInsideTheirShapes) {
  Random::InitState(9);
  double sum = 0;
  for (int i = 0; i < 4000; ++i) {
    float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sum += v;
    float r = Random::Range(-3.0f, 1.5f);
    ASSERT_GE(r, -3.0f);
    ASSERT_LE(r, 1.5f);
    ASSERT_LE(glm::length(Random::insideUnitCircle()), 1.0f + 1e-6f);
    ASSERT_NEAR(glm::length(Random::rotationUniform()), 1.0f, 1e-5f);
  }
  // The mean of 4000 uniform draws strays by about 0.005, so 0.03 leaves ample room.
  EXPECT_NEAR(sum / 4000, 0.5, 0.03);
}
