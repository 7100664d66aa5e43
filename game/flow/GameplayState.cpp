// The gameplay state.
#include "game/flow/GameplayState.h"

#include "core/EventBus/EventBus.h"
#include "game/flow/AlwaysOpenMenu.h"
#include "game/flow/StateTransition.h"
#include "levels/LevelServiceLocator.h"
#include "levels/ProgressionManager.h"
#include "platform/app/Log.h"

namespace Talvo::Game {
namespace {
using EndBus = Hestor::Common::EventBus::EventBus<GameEndEvent>;
}  // namespace

// Listening follows the component's enabling, not the state's entry; OnDisable must name the same
// handler and object to undo it.
void GameplayState::OnEnable() {
  EndBus::AddListener<&GameplayState::OnGameEnd>(this);
}

void GameplayState::OnDisable() {
  EndBus::RemoveListener<&GameplayState::OnGameEnd>(this);
}

void GameplayState::OnEnter() { AlwaysOpenMenu::Open(); }

void GameplayState::OnExit() { AlwaysOpenMenu::Close(); }

void GameplayState::OnGameEnd(Platform::Object*, const GameEndEvent&) {
  // Comes before the progression lookup, so the ending state is requested even when no manager
  // exists. If the machine or the States holder is missing, TransitionTo logs an error naming this
  // object and returns, and the level is still reported complete below.
  detail::TransitionTo(StateMachine.get(), &States::endingState, *this);
  auto* progression =
      Hestor::Common::LevelManagement::LevelServiceLocator::Instance().ActiveProgressionManager();
  // Only the completion report is dropped here; the transition has already been requested.
  if (!progression) {
    Platform::Log::Error("Failed to complete the level on '" + name() +
                         "': the LevelServiceLocator has no progression manager. List one in "
                         "the module registry.");
    return;
  }
  progression->HandleLevelComplete(true, 0, std::nullopt, std::nullopt, std::nullopt, true, true,
                                   true, true, true);
}

}  // namespace Talvo::Game
