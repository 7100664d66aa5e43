// How a game parameter's value is parsed and stored.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/assets/FieldTypeOf.h"

namespace Talvo::Hestor::Common::GameParameters {

// Pairs each parameter kind with its text name, which EnumName finds by a linear search of the
// table from EnumNames.
enum class GameParameterType : int32_t { Integer = 0, Decimal = 1, String = 2 };

// The argument only selects the overload by type; its value is not used.
constexpr auto EnumNames(GameParameterType) {
  return std::array<Platform::EnumName<GameParameterType>, 3>{
      {{"Integer", GameParameterType::Integer},
       {"Decimal", GameParameterType::Decimal},
       {"String", GameParameterType::String}}};
}

constexpr std::string_view EnumName(GameParameterType type) {
  for (const auto& member : EnumNames(type))
    if (member.value == type) return member.name;
  // A number outside the enum, such as 7, gives an empty name.
  return {};
}

}  // namespace Talvo::Hestor::Common::GameParameters
