// EndingState: the ending screen with the reward.
#pragma once

#include "core/StateMachine/State.h"
#include "platform/engine/TypeName.h"

namespace Talvo::Game {

class EndingState final : public Hestor::StateMachine::State {
  PLATFORM_TYPE_NAME(EndingState)

 public:
  void OnEnter() override;
  void OnExit() override;
};

}  // namespace Talvo::Game
