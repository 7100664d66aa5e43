// Entering and leaving a state.
#include "core/StateMachine/State.h"

#include "core/StateMachine/StateMachine.h"

namespace Talvo::Hestor::StateMachine {

// Setup leaves the state disabled until the machine enters it; afterwards OnEnter finds the
// component already enabled and OnExit already disabled.
void State::Setup(::Talvo::Hestor::StateMachine::StateMachine& stateMachine) {
  StateMachine = stateMachine;
  SetEnabled(false);
}

void State::Enter() {
  SetEnabled(true);
  OnEnter();
}

void State::Exit() {
  SetEnabled(false);
  OnExit();
}

}  // namespace Talvo::Hestor::StateMachine
