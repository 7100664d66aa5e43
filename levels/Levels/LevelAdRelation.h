// Which advertisements may be shown around a level.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/assets/FieldTypeOf.h"

namespace Talvo::Hestor::Common::LevelManagement::Levels {

// Pairs each ad relation with its text name in one table, which EnumName searches to turn a value
// into text.
enum class LevelAdRelation : int32_t { NoAd = 0, NoInterstitial = 1, NoRewarded = 2, Default = 3 };

// The argument only selects the overload for this enum; its value is not used.
constexpr auto EnumNames(LevelAdRelation) {
  return std::array<Platform::EnumName<LevelAdRelation>, 4>{
      {{"NoAd", LevelAdRelation::NoAd},
       {"NoInterstitial", LevelAdRelation::NoInterstitial},
       {"NoRewarded", LevelAdRelation::NoRewarded},
       {"Default", LevelAdRelation::Default}}};
}

constexpr std::string_view EnumName(LevelAdRelation relation) {
  for (const auto& member : EnumNames(relation))
    if (member.value == relation) return member.name;
  // Reached when a number outside 0 to 3 was cast to the enum, such as 4; the name is then empty.
  return {};
}

}  // namespace Talvo::Hestor::Common::LevelManagement::Levels
