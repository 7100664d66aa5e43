// What kind of level a database entry is; the loader skips tutorials once the player
// has completed the whole list.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/assets/FieldTypeOf.h"

namespace Talvo::Hestor::Common::LevelManagement::Levels {

enum class LevelType : int32_t { Normal = 0, Tutorial = 1, Bonus = 2 };

constexpr auto EnumNames(LevelType) {
  return std::array<Platform::EnumName<LevelType>, 3>{{{"Normal", LevelType::Normal},
                                                       {"Tutorial", LevelType::Tutorial},
                                                       {"Bonus", LevelType::Bonus}}};
}

constexpr std::string_view EnumName(LevelType type) {
  for (const auto& member : EnumNames(type))
    if (member.value == type) return member.name;
  return {};
}

}  // namespace Talvo::Hestor::Common::LevelManagement::Levels
