// Transitions and the life cycle of the state machine.
#include "core/StateMachine/StateMachine.h"

#include "core/Core/HestorCommonException.h"
#include "core/Utility/NumberText.h"
#include "platform/app/Log.h"
#include "platform/engine/SceneObject.h"

namespace Talvo::Hestor::StateMachine {

using Common::Utility::NumberText;

// Switches states by index and ties the current one to the machine's own enabling and disabling.
// CurrentState answers null silently, while StateAt logs why an entry is unusable. OnCreate sets
// up the usable states, which disables them, before OnStart enters the current one. The public
// transitions end in Transition, the one place that changes _currentStateIndex. Disabling the
// machine keeps that index, so enabling it again re-enters the same state.
State* StateMachine::CurrentState() const {
  if (_currentStateIndex < 0 || static_cast<size_t>(_currentStateIndex) >= states.size())
    return nullptr;
  return states[static_cast<size_t>(_currentStateIndex)].get();
}

State* StateMachine::StateAt(int32_t index, std::string_view operation) const {
  std::string where = "Failed to " + std::string(operation) + " state " +
                      NumberText::Integer(index) + " on '" + name() + "': StateMachine.states";
  if (index < 0 || static_cast<size_t>(index) >= states.size()) {
    Platform::Log::Error(where + " has " +
                         NumberText::Integer(static_cast<int64_t>(states.size())) + " entries.");
    return nullptr;
  }
  State* state = states[static_cast<size_t>(index)].get();
  if (!state) Platform::Log::Error(where + "[" + NumberText::Integer(index) + "] is not set.");
  return state;
}

void StateMachine::TransitionToNextState() {
  // Checked first because the modulo below would otherwise divide by zero.
  if (states.empty()) {
    Platform::Log::Error("Failed to go to the next state on '" + name() +
                         "': StateMachine.states has 0 entries.");
    return;
  }
  // Widened to 64 bits so that adding 1 cannot overflow. With 3 states, index 2 gives 3 % 3 = 0.
  Transition(static_cast<int32_t>((int64_t{_currentStateIndex} + 1) %
                                  static_cast<int64_t>(states.size())));
}

void StateMachine::TransitionAt(int32_t index) {
  Transition(index);
}

void StateMachine::TransitionTo(const State* state) {
  for (size_t i = 0; i < states.size(); ++i) {
    // Compares addresses, so a state listed twice is entered at its lower index. A null argument
    // never matches, not even an empty entry, and ends in the throw.
    if (state && states[i].get() == state) {
      Transition(static_cast<int32_t>(i));
      return;
    }
  }
  throw Common::Core::HestorCommonException("Given State does not exist in StateMachine!");
}

void StateMachine::Transition(int32_t index) {
  State* next = StateAt(index, "enter");
  if (!next) return;  // nothing changes on a broken entry
  // Read before the index changes, or CurrentState would answer the new state and the old one
  // would stay entered. Going to the current index exits and re-enters the same state.
  State* previous = CurrentState();
  _currentStateIndex = index;
  if (previous) previous->Exit();
  // The exit may have destroyed the next state (or started a transition that did).
  if (Platform::IsAlive(next)) next->Enter();
}

void StateMachine::OnCreate() {
  for (size_t i = 0; i < states.size(); ++i) {
    if (State* state = StateAt(static_cast<int32_t>(i), "set up")) state->Setup(*this);
  }
}

void StateMachine::OnStart() {
  // From now on OnEnable enters the state; until here it held back, so the first state is not
  // entered twice.
  _started = true;
  if (State* state = StateAt(_currentStateIndex, "enter")) state->Enter();
}

void StateMachine::OnEnable() {
  if (!_started) return;  // the first frame enters the state
  if (State* state = StateAt(_currentStateIndex, "enter")) state->Enter();
}

void StateMachine::OnDisable() {
  // A state already gone has nothing left to exit.
  if (State* state = CurrentState()) state->Exit();
}

void StateMachine::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("states", states);
}

}  // namespace Talvo::Hestor::StateMachine
