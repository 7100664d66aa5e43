// TutorialCompletedEvent: announces that the player has finished a level's tutorial. Part of the
// framework's event vocabulary; nothing in this game emits or handles it.
#pragma once

#include <cstdint>

#include "core/Utility/FormattedName.h"
#include "platform/assets/Visitor.h"

namespace Talvo::Hestor::Common {

struct TutorialCompletedEvent {
  PLATFORM_TYPE_NAME(TutorialCompletedEvent)

  int32_t LevelIndex;

  explicit TutorialCompletedEvent(int32_t levelIndex) : LevelIndex(levelIndex) {}

  void Reflect(Platform::Visitor& v) { v.Field("LevelIndex", LevelIndex); }
};

}  // namespace Talvo::Hestor::Common
