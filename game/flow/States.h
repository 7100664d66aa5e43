// States: the per-scene holder of the three game states, so that a state can ask the
// machine for another by name. The scene's state machine lists the same three, the
// tutorial state first.
#pragma once

#include "core/StateMachine/State.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Singleton.h"

namespace Talvo::Game {

class States final : public Platform::SceneSingleton<States> {
  PLATFORM_TYPE_NAME(States)

 public:
  Platform::Ref<Hestor::StateMachine::State> tutorialState;
  Platform::Ref<Hestor::StateMachine::State> gameplayState;
  Platform::Ref<Hestor::StateMachine::State> endingState;

  void Reflect(Platform::Visitor& v) override {
    SceneSingleton::Reflect(v);
    v.Field("tutorialState", tutorialState);
    v.Field("gameplayState", gameplayState);
    v.Field("endingState", endingState);
  }
};

}  // namespace Talvo::Game
