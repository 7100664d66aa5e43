// Announced by every debug menu when it is created and when it is destroyed.
#pragma once

#include "core/Utility/FormattedName.h"
#include "platform/assets/Visitor.h"

namespace Talvo::Hestor::Common::Debugging {

class DebugMenu;

struct DebugMenuOpenedEvent {
  PLATFORM_TYPE_NAME(DebugMenuOpenedEvent)

  Debugging::DebugMenu* DebugMenu;

  explicit DebugMenuOpenedEvent(Debugging::DebugMenu* menu) : DebugMenu(menu) {}
  void Reflect(Platform::Visitor&) {}
};

struct DebugMenuClosedEvent {
  PLATFORM_TYPE_NAME(DebugMenuClosedEvent)

  Debugging::DebugMenu* DebugMenu;

  explicit DebugMenuClosedEvent(Debugging::DebugMenu* menu) : DebugMenu(menu) {}
  void Reflect(Platform::Visitor&) {}
};

}  // namespace Talvo::Hestor::Common::Debugging
