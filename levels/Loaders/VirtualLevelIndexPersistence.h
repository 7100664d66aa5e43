// Whether the level number shown to the player carries on across restarts of the app.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/assets/FieldTypeOf.h"

namespace Talvo::Hestor::Common::LevelManagement::Loaders {

enum class VirtualLevelIndexPersistence : int32_t { Volatile = 0, Persistent = 1 };

constexpr auto EnumNames(VirtualLevelIndexPersistence) {
  return std::array<Platform::EnumName<VirtualLevelIndexPersistence>, 2>{
      {{"Volatile", VirtualLevelIndexPersistence::Volatile},
       {"Persistent", VirtualLevelIndexPersistence::Persistent}}};
}

constexpr std::string_view EnumName(VirtualLevelIndexPersistence persistence) {
  for (const auto& member : EnumNames(persistence))
    if (member.value == persistence) return member.name;
  return {};
}

}  // namespace Talvo::Hestor::Common::LevelManagement::Loaders
