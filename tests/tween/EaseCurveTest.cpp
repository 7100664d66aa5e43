// Drawn easing curves: keys are hit exactly, tangents shape the curve as Hermite segments,
// reads outside the keys hold the end values, and bad keys are named.
#include <gtest/gtest.h>

#include "platform/engine/Runtime.h"
#include "platform/tween/EaseCurve.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenSystem.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {

// The straight line 0 -> 1: slope 1 at both ends.
const EaseCurve kLine{{{0, 0, 1, 1}, {1, 1, 1, 1}}};
// Up to 1 at the middle and back, flat at the top.
const EaseCurve kHill{{{0, 0, 0, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, 0}}};

TEST(EaseCurveTest, Evaluation) {
  struct Case {
    const char* name;
    const EaseCurve& curve;
    float t, expected;
  };
  const EaseCurve none;
  const EaseCurve flat{{{0, 0, 0, 0}, {1, 1, 0, 0}}};  // smoothstep
  const Case cases[] = {
      {"no keys: a straight line", none, 0.3f, 0.3f},
      {"linear tangents give the line", kLine, 0.25f, 0.25f},
      {"zero tangents give smoothstep", flat, 0.25f, 0.15625f},
      {"a key is hit exactly", kHill, 0.5f, 1},
      {"between keys, by their tangents", kHill, 0.25f, 0.75f},
      {"before the first key", kHill, -1, 0},
      {"after the last key", kHill, 2, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f) << c.name;
}

TEST(EaseCurveTest, KeysOutOfOrderAreNamedAndNeverReadOutOfBounds) {
  const EaseCurve bad{{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {0.4f, 5, 0, 0}, {1, 0, 0, 0}}};
  EXPECT_EQ(bad.Problem(), "keys[2].time: 0.4 does not come after the previous key's 0.5");
  EXPECT_NEAR(bad.Evaluate(0.75f), 0.5f, 1e-5f) << "the key out of order is skipped";
  EXPECT_EQ(kHill.Problem(), "");
}

class EaseCurveTweenTest : public Testing::EngineTest {};

TEST_F(EaseCurveTweenTest, ATweenFollowsTheCurve) {
  SceneObject& o = SceneObject::Create("Ball");
  DOMoveY(o.transform(), 2, 1).SetEase(kHill);
  Frame(15);
  EXPECT_NEAR(o.transform().position().y, 1.5f, 1e-3f);
  Frame(15);
  EXPECT_NEAR(o.transform().position().y, 2, 1e-3f);
  Frame(30);
  EXPECT_NEAR(o.transform().position().y, 0, 1e-3f) << "the curve's end value, not the tween's";
}

}  // namespace
