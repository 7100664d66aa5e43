// When an init-action component performs its action.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/assets/FieldTypeOf.h"

namespace Talvo::Hestor::Common::Utility {

// Defines the moments and one table of their names, which EnumName searches in order.
enum class InitMoment : int32_t { WhenCreated = 0, WhenEnabled = 1, BeforeFirstFrame = 2 };

// The argument only selects the overload by its type; its value is unused.
constexpr auto EnumNames(InitMoment) {
  using M = InitMoment;
  return std::array<Platform::EnumName<M>, 3>{{{"WhenCreated", M::WhenCreated},
                                               {"WhenEnabled", M::WhenEnabled},
                                               {"BeforeFirstFrame", M::BeforeFirstFrame}}};
}

constexpr std::string_view EnumName(InitMoment moment) {
  for (const auto& member : EnumNames(moment))
    if (member.value == moment) return member.name;
  // Reached for a value without a table row, such as a cast 3.
  return {};
}

}  // namespace Talvo::Hestor::Common::Utility
