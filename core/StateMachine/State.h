// A state of a StateMachine: a component that is enabled exactly while it is the
// machine's current state, with hooks for entering and leaving it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Talvo::Hestor::StateMachine {

class StateMachine;

// What a state does while it is current hangs on its being enabled: listeners added in
// OnEnable and removed in OnDisable run inside the machine's transition, before OnEnter
// and before OnExit respectively.
class State : public Platform::Component {
 public:
  // Remembers the machine and disables this state's component.
  virtual void Setup(::Talvo::Hestor::StateMachine::StateMachine& stateMachine);
  virtual void OnEnter() = 0;
  virtual void OnExit() = 0;

  // Enables the component, then calls OnEnter.
  void Enter();
  // Disables the component, then calls OnExit.
  void Exit();

 protected:
  // The machine that owns this state, to ask it for transitions.
  Platform::Ref<::Talvo::Hestor::StateMachine::StateMachine> StateMachine;
};

}  // namespace Talvo::Hestor::StateMachine
