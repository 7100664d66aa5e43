// Announced by the progression manager when the end of a level is declared, won or lost.
#pragma once

#include <cstdint>

#include "core/Utility/FormattedName.h"
#include "platform/assets/Visitor.h"

namespace Talvo::Hestor::Common::LevelManagement::Events {

struct LevelCompletedEvent {
  PLATFORM_TYPE_NAME(LevelCompletedEvent)

  int32_t LevelIndex;
  int32_t VirtualLevelIndex;
  bool IsSuccess;
  // Passed through from the caller.
  int32_t Score;

  LevelCompletedEvent(int32_t levelIndex, int32_t virtualLevelIndex, bool isSuccess, int32_t score)
      : LevelIndex(levelIndex),
        VirtualLevelIndex(virtualLevelIndex),
        IsSuccess(isSuccess),
        Score(score) {}

  void Reflect(Platform::Visitor& v) {
    v.Field("LevelIndex", LevelIndex);
    v.Field("VirtualLevelIndex", VirtualLevelIndex);
    v.Field("IsSuccess", IsSuccess);
    v.Field("Score", Score);
  }
};

}  // namespace Talvo::Hestor::Common::LevelManagement::Events
