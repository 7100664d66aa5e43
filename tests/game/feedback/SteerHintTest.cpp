// The first level's steering hint: shown when play starts, hidden by a sideways drag of a
// tenth of the screen's width (added up over small moves), shown again after five seconds
// without steering; a finger held still does not count as steering.
#include <gtest/gtest.h>

#include "core/Input/SinglePointerRunnerInputHandler.h"
#include "game/feedback/SteerHint.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "tests/game/targets/TargetsFixture.h"

namespace {

using Platform::SceneObject;
using Talvo::Game::SteerHint;

class SteerHintTest : public TargetsTesting::TargetsTest {
 protected:
  SteerHint& MakeHint() {
    Platform::Screen::SetSize(540, 960);
    Platform::Screen::SetDpi(160);
    SceneObject& menu = SceneObject::Create("Gameplay");
    menu.SetActive(false);
    auto& handler = menu.AddComponent<Talvo::Common::Input::SinglePointerRunnerInputHandler>();
    SceneObject& holder = SceneObject::Create("Steer Hint", &menu.transform());
    SceneObject& shown = SceneObject::Create("Hint", &holder.transform());
    SceneObject& hand = SceneObject::Create("Hand", &shown.transform());
    auto& hint = holder.AddComponent<SteerHint>();
    hint.hint = &shown;
    hint.hand = &hand.AddComponent<Platform::RectTransform>();
    hint.input = &handler;
    hint.tutorialLevelsOnly = false;
    menu.SetActive(true);  // the gameplay screen opens with START
    Frame();
    return hint;
  }
  // A drag of `pixels` sideways in `steps` equal moves, as the pointer handler reports it.
  static void Drag(SteerHint& hint, float pixels, int steps) {
    hint.OnInputStart();
    for (int i = 1; i <= steps; ++i) hint.OnDrag({pixels * i / steps / 160.0f, 0});
    hint.OnInputEnd();
  }
};

TEST_F(SteerHintTest, ATenthOfTheWidthHidesItAndFiveIdleSecondsBringItBack) {
  SteerHint& hint = MakeHint();
  ASSERT_TRUE(hint.Showing());
  const float x0 = hint.hand->anchoredPosition().x;
  Frame(20);
  EXPECT_NE(hint.hand->anchoredPosition().x, x0) << "the hand swings";

  Drag(hint, 53, 5);  // just short of 54 px, a tenth of 540
  EXPECT_TRUE(hint.Showing());
  Drag(hint, 2, 1);  // the travel adds up over drags while it shows
  EXPECT_FALSE(hint.Showing());

  Frame(4 * 60);
  Drag(hint, 5, 1);  // a small move is steering: the idle time starts again
  Frame(4 * 60);
  EXPECT_FALSE(hint.Showing());
  hint.OnInputStart();
  hint.OnDrag({0, 0.5f});  // a finger held down, moving only up the screen, is not steering
  Frame(60 + 2);
  EXPECT_TRUE(hint.Showing()) << "five seconds without steering";

  Drag(hint, 60, 3);  // hidden again by a drag as long as the first
  EXPECT_FALSE(hint.Showing());
}

TEST_F(SteerHintTest, ClosingTheGameplayScreenHidesItAndStopsListening) {
  SteerHint& hint = MakeHint();
  auto* handler = hint.input.get();
  const int listening = handler->ListenerCount();
  hint.sceneObject().transform().parent()->sceneObject().SetActive(false);
  EXPECT_FALSE(hint.Showing());
  EXPECT_EQ(handler->ListenerCount(), listening - 1);
}

}  // namespace
