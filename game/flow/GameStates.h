// The three game states: the tutorial screen until the start button is pressed, the run
// until the game ends, and the ending screen with the reward.
#pragma once

#include "core/StateMachine/State.h"
#include "game/events/GameEndEvent.h"
#include "platform/engine/TypeName.h"

namespace Talvo::Game {

class TutorialState final : public Hestor::StateMachine::State {
  PLATFORM_TYPE_NAME(TutorialState)

 public:
  // Adds StartLevel to the start button's clicks on every enable and never removes it; a
  // handler left behind by a destroyed state does nothing.
  void OnEnable() override;
  void OnEnter() override;
  void OnExit() override;
  // The start button: announces the level start and moves on to the gameplay state.
  void StartLevel();
};

class GameplayState final : public Hestor::StateMachine::State {
  PLATFORM_TYPE_NAME(GameplayState)

 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnEnter() override;
  void OnExit() override;

 private:
  void OnGameEnd(Platform::Object* sender, const GameEndEvent& e);
};

class EndingState final : public Hestor::StateMachine::State {
  PLATFORM_TYPE_NAME(EndingState)

 public:
  void OnEnter() override;
  void OnExit() override;
};

}  // namespace Talvo::Game
