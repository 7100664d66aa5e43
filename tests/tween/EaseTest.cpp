// Eases: the standard curves at their start, middle and end, the flash family's
// parameters, and names as data writes them.
#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

using namespace Platform;

namespace {

struct EaseCase {
  Ease ease;
  float middle;  // value at t = 0.5, worked out from each curve's formula by hand
};

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, StartsAtZeroPassesItsMiddleAndEndsAtOne) {
  const EaseCase& c = GetParam();
  EXPECT_EQ(EvaluateEase(c.ease, 0), 0.0f) << EaseName(c.ease);
  EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.middle, 1e-4f) << EaseName(c.ease);
  EXPECT_EQ(EvaluateEase(c.ease, 1), 1.0f) << EaseName(c.ease);
}

INSTANTIATE_TEST_SUITE_P(
    Standard, EaseTable,
    ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InSine, 0.292893f},
                      EaseCase{Ease::OutSine, 0.707107f}, EaseCase{Ease::InOutSine, 0.5f},
                      EaseCase{Ease::InQuad, 0.25f}, EaseCase{Ease::OutQuad, 0.75f},
                      EaseCase{Ease::InOutQuad, 0.5f}, EaseCase{Ease::InCubic, 0.125f},
                      EaseCase{Ease::OutCubic, 0.875f}, EaseCase{Ease::InOutCubic, 0.5f},
                      EaseCase{Ease::InQuart, 0.0625f}, EaseCase{Ease::OutQuart, 0.9375f},
                      EaseCase{Ease::InOutQuart, 0.5f}, EaseCase{Ease::InQuint, 0.03125f},
                      EaseCase{Ease::OutQuint, 0.96875f}, EaseCase{Ease::InOutQuint, 0.5f},
                      EaseCase{Ease::InExpo, 0.03125f}, EaseCase{Ease::OutExpo, 0.96875f},
                      EaseCase{Ease::InOutExpo, 0.5f}, EaseCase{Ease::InCirc, 0.133975f},
                      EaseCase{Ease::OutCirc, 0.866025f}, EaseCase{Ease::InOutCirc, 0.5f},
                      EaseCase{Ease::InBack, -0.0876975f}, EaseCase{Ease::OutBack, 1.0876975f},
                      // Elastic takes the default overshoot 1.70158 as its amplitude.
                      EaseCase{Ease::InOutBack, 0.5f}, EaseCase{Ease::InElastic, -0.052884f},
                      EaseCase{Ease::OutElastic, 1.052884f}, EaseCase{Ease::InOutElastic, 0.5f},
                      EaseCase{Ease::InBounce, 0.234375f}, EaseCase{Ease::OutBounce, 0.765625f},
                      EaseCase{Ease::InOutBounce, 0.5f},
                      // Default overshoot 1.70158 rounds to two flashes: up, back down, up again.
                      EaseCase{Ease::Flash, 0.5f}, EaseCase{Ease::InFlash, 0.75f},
                      EaseCase{Ease::OutFlash, 0.25f}, EaseCase{Ease::InOutFlash, 0.5f}));

TEST(EaseTest, FlashReturnsToTheStartBetweenFlashesAndFadesWithPeriod) {
  // Three flashes: five ramps of 0.2 each, so the falls bottom out at 0.4 and 0.8.
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.2f, 3, 0), 1.0f, 1e-5f);
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.4f - 1e-4f, 3, 0), 0.0f, 1e-3f);
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.6f, 3, 0), 1.0f, 1e-5f);
  // Period 1 weakens the falls toward the end: the first goes a third of the way back
  // less, the second two thirds less.
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.4f - 1e-4f, 3, 1), 1.0f / 3, 1e-3f);
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.8f - 1e-4f, 3, 1), 2.0f / 3, 1e-3f);
  // Period -1 weakens them toward the start instead.
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.4f - 1e-4f, 3, -1), 2.0f / 3, 1e-3f);
}

TEST(EaseTest, OvershootAndAmplitudeAreParameters) {
  EXPECT_NEAR(EvaluateEase(Ease::InBack, 0.5f, 0), 0.125f, 1e-6f);  // no overshoot: cubic
  EXPECT_LT(EvaluateEase(Ease::InBack, 0.5f, 3), EvaluateEase(Ease::InBack, 0.5f));
  // Amplitude 1 with the standard period 0.3: -2^-5 sin(-0.575 * 2π / 0.3) = -1/64.
  EXPECT_NEAR(EvaluateEase(Ease::InElastic, 0.5f, 1), -0.015625f, 1e-5f);
  EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.5f, 1), 1.015625f, 1e-5f);
}

TEST(EaseTest, NamesParseInTheSpellingsDataUses) {
  struct Case {
    const char* text;
    std::optional<Ease> ease;
  };
  const Case cases[] = {
      {"OutQuad", Ease::OutQuad},
      {"outQuad", Ease::OutQuad},
      {"out-quad", Ease::OutQuad},
      {"in_out_back", Ease::InOutBack},
      {"In Out Flash", Ease::InOutFlash},
      {"linear", Ease::Linear},
      {"Flash", Ease::Flash},
      {"OutQuadd", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseEase(c.text), c.ease) << c.text;
  for (int i = 0; i <= static_cast<int>(Ease::InOutFlash); ++i) {
    Ease e = static_cast<Ease>(i);
    EXPECT_EQ(ParseEase(EaseName(e)), e) << EaseName(e);
  }
}

}  // namespace
