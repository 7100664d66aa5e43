// GameplayState: the run, until the game ends.
#pragma once

#include "core/StateMachine/State.h"
#include "game/events/GameEndEvent.h"
#include "platform/engine/TypeName.h"

namespace Talvo::Game {

// Shows the run's screen between enter and exit, and while enabled answers GameEndEvent by moving
// to the ending state and completing the level.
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

}  // namespace Talvo::Game
