// Reported to analytics when a level has been lost, with its index and score.
#pragma once

#include <cstdint>

#include "core/Utility/FormattedName.h"
#include "platform/assets/Visitor.h"

namespace Talvo::Hestor::Common::Ops {

struct LevelFailedAnalyticsEvent {
  PLATFORM_TYPE_NAME(LevelFailedAnalyticsEvent)

  int32_t levelIndex = 0;
  int32_t score = 0;

  LevelFailedAnalyticsEvent(int32_t levelIndex, int32_t score)
      : levelIndex(levelIndex), score(score) {}

  void Reflect(Platform::Visitor& v) {
    v.Field("levelIndex", levelIndex);
    v.Field("score", score);
  }
};

}  // namespace Talvo::Hestor::Common::Ops
