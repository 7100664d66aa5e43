// The tutorial state.
#include "game/flow/TutorialState.h"

#include "core/EventBus/EventBus.h"
#include "core/Events/LevelStartEvent.h"
#include "game/flow/StateTransition.h"
#include "game/flow/TutorialMenu.h"
#include "platform/app/Log.h"

namespace Talvo::Game {

void TutorialState::OnEnable() {
  TutorialMenu* menu = TutorialMenu::Instance();
  // A missing menu and an unset button both end up as a null button, so one check covers them; the
  // error text then looks at menu again to tell which it was.
  Platform::Button* button = menu ? menu->StartGameButton.get() : nullptr;
  if (!button) {
    Platform::Log::Error("Failed to wire the start button on '" + name() + "': " +
                         (menu ? "TutorialMenu.StartGameButton is not set."
                               : "there is no TutorialMenu in the loaded scenes."));
    return;
  }
  Platform::Ref<TutorialState> self(this);
  button->onClick.AddListener([self] {
    if (TutorialState* alive = self.get()) alive->StartLevel();
  });
}

void TutorialState::OnEnter() { TutorialMenu::Open(); }

void TutorialState::OnExit() { TutorialMenu::Close(); }

void TutorialState::StartLevel() {
  // Goes out before the transition is requested, and so also when TransitionTo finds no machine or
  // no States and only logs an error.
  Hestor::Common::EventBus::EventBus<Hestor::Common::LevelStartEvent>::Emit(
      this, Hestor::Common::LevelStartEvent(0, 0));
  Platform::Log::Info("Clicked");
  detail::TransitionTo(StateMachine.get(), &States::gameplayState, *this);
}

}  // namespace Talvo::Game
