// Asks a game to highlight an upgrade at a level in a colour.
#pragma once

#include <cstdint>

#include "core/Utility/FormattedName.h"
#include "platform/app/MathTypes.h"
#include "platform/assets/Visitor.h"

namespace Talvo::Hestor::UpgradeSystem::Events {

struct HighlightUpgradeEvent {
  PLATFORM_TYPE_NAME(HighlightUpgradeEvent)

  int32_t upgradeId = 0;
  int32_t level = 0;
  Platform::Color highlightColor;

  HighlightUpgradeEvent(int32_t upgradeId, int32_t level, Platform::Color highlightColor)
      : upgradeId(upgradeId), level(level), highlightColor(highlightColor) {}

  void Reflect(Platform::Visitor& v) {
    v.Field("upgradeId", upgradeId);
    v.Field("level", level);
    v.Field("highlightColor", highlightColor);
  }
};

}  // namespace Talvo::Hestor::UpgradeSystem::Events
