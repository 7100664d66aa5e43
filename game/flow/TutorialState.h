// TutorialState: the tutorial screen until the start button is pressed.
#pragma once

#include "core/StateMachine/State.h"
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

}  // namespace Talvo::Game
