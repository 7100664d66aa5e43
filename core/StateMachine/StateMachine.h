// A component that owns an ordered list of states and keeps exactly one of them, the
// current one, enabled.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/StateMachine/State.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Ref.h"

namespace Talvo::Hestor::StateMachine {

// A transition sets the new index first, then exits the old state and enters the new
// one, so CurrentState already answers the new state inside both hooks. Nothing is
// refused or queued: a transition asked for inside OnEnter or OnExit runs at once.
class StateMachine : public Platform::Component {
  PLATFORM_TYPE_NAME(StateMachine)

 public:
  // Set per scene; index 0 is the first state.
  std::vector<Platform::Ref<State>> states;

  // Null when the index lies outside states (or the entry is empty).
  State* CurrentState() const;

  // After the last state comes the first.
  void TransitionToNextState();
  void TransitionAt(int32_t index);
  // Throws a HestorCommonException ("Given State does not exist in StateMachine!") when
  // no entry is `state`; nothing changes then.
  void TransitionTo(const State* state);

  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  void Transition(int32_t index);
  // The state at the index, or null with an error line naming this machine and the
  // field when the configuration has no usable state there.
  State* StateAt(int32_t index, std::string_view operation) const;

  int32_t _currentStateIndex = 0;
  bool _started = false;
};

}  // namespace Talvo::Hestor::StateMachine
