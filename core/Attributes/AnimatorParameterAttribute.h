// A field annotation for editor tools: which animation parameter a text field names and
// which field holds the animation controller offering it. No run-time behaviour.
#pragma once

#include <string>
#include <utility>

namespace Talvo::Hestor::Attributes {

class AnimatorParameterAttribute {
 public:
  enum class Kind { Float, Int, Bool, Trigger };

  AnimatorParameterAttribute(Kind parameterType, std::string animatorPropertyName)
      : ParameterType(parameterType), AnimatorPropertyName(std::move(animatorPropertyName)) {}

  Kind ParameterType;
  std::string AnimatorPropertyName;
};

}  // namespace Talvo::Hestor::Attributes
