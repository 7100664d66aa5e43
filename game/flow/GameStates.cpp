// The game states.
#include "game/flow/GameStates.h"

#include "core/EventBus/EventBus.h"
#include "core/Events/LevelStartEvent.h"
#include "core/StateMachine/StateMachine.h"
#include "game/flow/Menus.h"
#include "game/flow/States.h"
#include "levels/LevelServiceLocator.h"
#include "levels/ProgressionManager.h"
#include "platform/app/Log.h"
#include "platform/engine/SceneObject.h"

namespace Talvo::Game {
namespace {

namespace EB = Hestor::Common::EventBus;
using Hestor::Common::LevelManagement::LevelServiceLocator;

using StateOfStates = Platform::Ref<Hestor::StateMachine::State> States::*;

// The machine's transition to one of the states the scene's States holds.
void TransitionTo(Hestor::StateMachine::StateMachine* machine, StateOfStates which,
                  const Platform::Component& from) {
  // Both ends are needed: the machine that owns the calling state and the States instance that
  // holds the target. If either is absent, the error says which and the current state stays.
  States* states = States::Instance();
  if (!machine || !states) {
    Platform::Log::Error("Failed to leave the state on '" + from.name() + "': " +
                         (machine ? "there is no States in the loaded scenes."
                                  : "it belongs to no StateMachine."));
    return;
  }
  // `which` is a pointer to a member of States, so the target is read from the instance at the
  // moment of the transition.
  machine->TransitionTo((states->*which).get());
}

}  // namespace

// Needs the menu to be loaded by the time this state is enabled. If the menu or its button is
// absent, an error is logged and nothing is wired until the next enable.
void TutorialState::OnEnable() {
  TutorialMenu* menu = TutorialMenu::Instance();
  Platform::Button* button = menu ? menu->StartGameButton.get() : nullptr;
  if (!button) {
    Platform::Log::Error("Failed to wire the start button on '" + name() + "': " +
                         (menu ? "TutorialMenu.StartGameButton is not set."
                               : "there is no TutorialMenu in the loaded scenes."));
    return;
  }
  // The handler holds a Ref instead of a bare `this`, because the button can outlive the state and
  // would then call into a destroyed object.
  Platform::Ref<TutorialState> self(this);
  button->onClick.AddListener([self] {
    if (TutorialState* alive = self.get()) alive->StartLevel();
  });
}

void TutorialState::OnEnter() { TutorialMenu::Open(); }

void TutorialState::OnExit() { TutorialMenu::Close(); }

void TutorialState::StartLevel() {
  // Announced before the transition is requested, while this is still the state that sends it.
  EB::EventBus<Hestor::Common::LevelStartEvent>::Emit(this, Hestor::Common::LevelStartEvent(0, 0));
  Platform::Log::Info("Clicked");
  TransitionTo(StateMachine.get(), &States::gameplayState, *this);
}

// Listens while enabled, not just while entered. The pair of object and method identifies the
// listener, so OnDisable has to pass the same pair to remove it.
void GameplayState::OnEnable() { EB::EventBus<GameEndEvent>::AddListener({this, &GameplayState::OnGameEnd}); }

void GameplayState::OnDisable() {
  EB::EventBus<GameEndEvent>::RemoveListener({this, &GameplayState::OnGameEnd});
}

void GameplayState::OnEnter() { AlwaysOpenMenu::Open(); }

void GameplayState::OnExit() { AlwaysOpenMenu::Close(); }

void GameplayState::OnGameEnd(Platform::Object*, const GameEndEvent&) {
  // Requested before the progression manager is looked up, so the ending state is still asked for
  // when there is no manager and the method returns early.
  TransitionTo(StateMachine.get(), &States::endingState, *this);
  Hestor::Common::LevelManagement::ProgressionManager* progression =
      LevelServiceLocator::Instance().ActiveProgressionManager();
  if (!progression) {
    Platform::Log::Error("Failed to complete the level on '" + name() +
                         "': the LevelServiceLocator has no progression manager. List one in "
                         "the module registry.");
    return;
  }
  progression->HandleLevelComplete(true, 0, std::nullopt, std::nullopt, std::nullopt, true, true,
                                   true, true, true);
}

void EndingState::OnEnter() { EndingMenu::Open(); }

void EndingState::OnExit() { EndingMenu::Close(); }

}  // namespace Talvo::Game
