// Announced by the cheat menu when it opens and when it closes.
#pragma once

#include "core/Utility/FormattedName.h"
#include "platform/assets/Visitor.h"

namespace Talvo::Hestor::Common::Cheats {

struct CheatMenuOpenedEvent {
  PLATFORM_TYPE_NAME(CheatMenuOpenedEvent)
  void Reflect(Platform::Visitor&) {}
};

struct CheatMenuClosedEvent {
  PLATFORM_TYPE_NAME(CheatMenuClosedEvent)
  void Reflect(Platform::Visitor&) {}
};

}  // namespace Talvo::Hestor::Common::Cheats
