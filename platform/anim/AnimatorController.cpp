// Checking an animator controller's names, types and clips once, when it is assigned.
#include "platform/anim/AnimatorController.h"

#include <cmath>

namespace Platform {
namespace {

// Validates a controller whose parts refer to each other by plain strings, and lists the fields of
// its parts for visitors. Check goes through parameters, then states, then transitions and returns
// at the first problem, so later blocks can rely on what earlier ones proved: names are non-empty
// and unique by the time a lookup settles for its first match. The lookups are linear searches,
// and the parameter pointer aims into the controller's own vector, so it lasts only while that
// vector is unchanged.
const AnimatorParameter* FindParameter(const AnimatorController& c, const std::string& name) {
  for (const auto& p : c.parameters)
    if (p.name == name) return &p;
  return nullptr;
}

bool HasState(const AnimatorController& c, const std::string& name) {
  for (const auto& s : c.states)
    if (s.name == name) return true;
  return false;
}

// Bools and triggers pass together because both are tested as flags. Equality is kept to Int, so
// Equals on a Float parameter is refused while Greater on the same parameter is accepted.
bool ModeFits(ConditionMode mode, AnimatorParameterType type) {
  switch (mode) {
    case ConditionMode::If:
    case ConditionMode::IfNot:
      return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    case ConditionMode::Greater:
    case ConditionMode::Less:
      return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
    case ConditionMode::Equals:
    case ConditionMode::NotEqual:
      return type == AnimatorParameterType::Int;
  }
  // Reached only when mode holds a value outside the enum, which then fits no type.
  return false;
}

}  // namespace

std::string AnimatorController::Check() const {
  for (size_t i = 0; i < parameters.size(); ++i) {
    std::string where = "parameters[" + std::to_string(i) + "].name";
    if (parameters[i].name.empty()) return where + ": the name is empty";
    // Compares with earlier entries only, so the error points at the repeat: names A, B, A are
    // reported at parameters[2].
    for (size_t j = 0; j < i; ++j)
      if (parameters[j].name == parameters[i].name)
        return where + ": '" + parameters[i].name + "' is listed twice";
  }
  if (states.empty()) return "states: there are none";
  for (size_t i = 0; i < states.size(); ++i) {
    const AnimatorState& s = states[i];
    std::string where = "states[" + std::to_string(i) + "]";
    if (s.name.empty()) return where + ".name: the name is empty";
    // A transition's from field uses '*' as a wildcard, so a state with that name could not be
    // told apart from it.
    if (s.name == "*") return where + ".name: '*' stands for any state";
    for (size_t j = 0; j < i; ++j)
      if (states[j].name == s.name) return where + ".name: '" + s.name + "' is listed twice";
    if (!std::isfinite(s.speed)) return where + ".speed: must be a number";
    if (!s.speedParameter.empty()) {
      const AnimatorParameter* p = FindParameter(*this, s.speedParameter);
      if (!p || p->type != AnimatorParameterType::Float)
        return where + ".speedParameter: no float parameter named '" + s.speedParameter + "'";
    }
    if (s.clip) {
      std::string problem = s.clip->Check();
      if (!problem.empty()) return where + ".clip '" + s.clip->name + "': " + problem;
    }
  }
  // Empty passes because it selects the first state, which the test for an empty list above has
  // shown to exist.
  if (!defaultState.empty() && !HasState(*this, defaultState))
    return "defaultState: no state named '" + defaultState + "'";
  for (size_t i = 0; i < transitions.size(); ++i) {
    const AnimatorTransition& t = transitions[i];
    std::string where = "transitions[" + std::to_string(i) + "]";
    if (t.from != "*" && !HasState(*this, t.from))
      return where + ".from: no state named '" + t.from + "'";
    // The wildcard is accepted only in from; here '*' fails, since no state can carry that name.
    if (!HasState(*this, t.to)) return where + ".to: no state named '" + t.to + "'";
    // NaN compares false with everything and would pass a bare `< 0` test, so isfinite has to
    // catch it along with the infinities.
    if (!std::isfinite(t.duration) || t.duration < 0)
      return where + ".duration: must be 0 or more seconds";
    if (!std::isfinite(t.exitTime) || t.exitTime < 0) return where + ".exitTime: must be 0 or more";
    // With neither, the transition would have nothing to wait for.
    if (!t.hasExitTime && t.conditions.empty())
      return where + ": a transition needs an exit time or a condition";
    for (size_t k = 0; k < t.conditions.size(); ++k) {
      const AnimatorCondition& c = t.conditions[k];
      std::string cwhere = where + ".conditions[" + std::to_string(k) + "].parameter";
      const AnimatorParameter* p = FindParameter(*this, c.parameter);
      if (!p) return cwhere + ": no parameter named '" + c.parameter + "'";
      if (!ModeFits(c.mode, p->type))
        return cwhere + ": the test does not fit the type of '" + c.parameter + "'";
    }
  }
  return {};
}

void AnimatorParameter::Reflect(Visitor& v) {
  v.Field("name", name);
  v.Field("type", type);
  v.Field("defaultFloat", defaultFloat);
  v.Field("defaultInt", defaultInt);
  v.Field("defaultBool", defaultBool);
}

void AnimatorCondition::Reflect(Visitor& v) {
  v.Field("parameter", parameter);
  v.Field("mode", mode);
  v.Field("threshold", threshold);
}

void AnimatorTransition::Reflect(Visitor& v) {
  v.Field("from", from);
  v.Field("to", to);
  v.Field("conditions", conditions);
  v.Field("hasExitTime", hasExitTime);
  v.Field("exitTime", exitTime);
  v.Field("duration", duration);
}

}  // namespace Platform
