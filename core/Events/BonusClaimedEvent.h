// BonusClaimedEvent: announces that the player has claimed a level's bonus. Part of the framework's
// event vocabulary; nothing in this game emits or handles it.
#pragma once

#include <cstdint>

#include "core/Utility/FormattedName.h"
#include "platform/assets/Visitor.h"

namespace Talvo::Hestor::Common {

struct BonusClaimedEvent {
  PLATFORM_TYPE_NAME(BonusClaimedEvent)

  int32_t LevelIndex;

  explicit BonusClaimedEvent(int32_t levelIndex) : LevelIndex(levelIndex) {}

  void Reflect(Platform::Visitor& v) { v.Field("LevelIndex", LevelIndex); }
};

}  // namespace Talvo::Hestor::Common
