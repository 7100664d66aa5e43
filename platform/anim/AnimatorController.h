// AnimatorController: the data an Animator runs, i.e. parameters, states that play clips
// and transitions between them chosen by parameter conditions and exit times.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/assets/Visitor.h"

namespace Platform {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
constexpr auto EnumNames(AnimatorParameterType) {
  return std::array<EnumName<AnimatorParameterType>, 4>{
      {{"Float", AnimatorParameterType::Float},
       {"Int", AnimatorParameterType::Int},
       {"Bool", AnimatorParameterType::Bool},
       {"Trigger", AnimatorParameterType::Trigger}}};
}

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;

  void Reflect(Visitor& v);
};

// If / IfNot test a bool or trigger; Greater / Less a float or int; Equals / NotEqual an int.
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
constexpr auto EnumNames(ConditionMode) {
  return std::array<EnumName<ConditionMode>, 6>{{{"If", ConditionMode::If},
                                                 {"IfNot", ConditionMode::IfNot},
                                                 {"Greater", ConditionMode::Greater},
                                                 {"Less", ConditionMode::Less},
                                                 {"Equals", ConditionMode::Equals},
                                                 {"NotEqual", ConditionMode::NotEqual}}};
}

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;

  void Reflect(Visitor& v);
};

struct AnimatorTransition {
  // The state it leaves; "*" leaves any state (checked before the current state's own).
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;  // all must hold
  bool hasExitTime = false;
  float exitTime = 1.0f;  // normalised time of the source state at which it may fire
  float duration = 0;     // seconds of cross-fade

  void Reflect(Visitor& v);
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // none: the state holds the pose
  float speed = 1.0f;
  // A float parameter that multiplies the speed; empty for none.
  std::string speedParameter;
};

struct AnimatorController {
  std::string name = "Controller";
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  // Empty: the first state.
  std::string defaultState;

  // Empty when every name resolves and every clip is usable, else the first problem as
  // "<item>: <reason>", e.g. "transitions[2].to: no state named 'Shot'".
  std::string Check() const;
};

}  // namespace Platform
