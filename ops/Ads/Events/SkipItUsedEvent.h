// Announced when the player pays to skip a part of the game.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "core/Utility/FormattedName.h"
#include "platform/assets/Visitor.h"

namespace Talvo::Hestor::Common::Ops {

struct SkipItUsedEvent {
  PLATFORM_TYPE_NAME(SkipItUsedEvent)

  float skipItCost = 0;

  explicit SkipItUsedEvent(float skipItCost) : skipItCost(skipItCost) {}

  void Reflect(Platform::Visitor& v) { v.Field("skipItCost", skipItCost); }
};

}  // namespace Talvo::Hestor::Common::Ops
