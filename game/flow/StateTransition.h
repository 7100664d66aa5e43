// The game states' move to another state of the scene's States, with an error line instead
// of a crash when the state belongs to no machine or the scene has no States.
#pragma once

#include "core/StateMachine/StateMachine.h"
#include "game/flow/States.h"
#include "platform/app/Log.h"
#include "platform/engine/Component.h"

namespace Talvo::Game::detail {

using StateOfStates = Platform::Ref<Hestor::StateMachine::State> States::*;

inline void TransitionTo(Hestor::StateMachine::StateMachine* machine, StateOfStates which,
                         const Platform::Component& from) {
  States* states = States::Instance();
  if (!machine || !states) {
    Platform::Log::Error("Failed to leave the state on '" + from.name() + "': " +
                         (machine ? "there is no States in the loaded scenes."
                                  : "it belongs to no StateMachine."));
    return;
  }
  machine->TransitionTo((states->*which).get());
}

}  // namespace Talvo::Game::detail
