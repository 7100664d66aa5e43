// How levels follow each other once the player has completed the last level of the list.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/assets/FieldTypeOf.h"

namespace Talvo::Hestor::Common::LevelManagement::Loaders {

enum class LevelLoadMethodAfterCompletion : int32_t { Linear = 0, Randomized = 1 };

constexpr auto EnumNames(LevelLoadMethodAfterCompletion) {
  return std::array<Platform::EnumName<LevelLoadMethodAfterCompletion>, 2>{
      {{"Linear", LevelLoadMethodAfterCompletion::Linear},
       {"Randomized", LevelLoadMethodAfterCompletion::Randomized}}};
}

constexpr std::string_view EnumName(LevelLoadMethodAfterCompletion method) {
  for (const auto& member : EnumNames(method))
    if (member.value == method) return member.name;
  return {};
}

}  // namespace Talvo::Hestor::Common::LevelManagement::Loaders
