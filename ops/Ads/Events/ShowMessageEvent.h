// Asks for a short message on screen that disappears after a while.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "core/Utility/FormattedName.h"
#include "platform/assets/Visitor.h"

namespace Talvo::Hestor::Common::Ops {

struct ShowMessageEvent {
  PLATFORM_TYPE_NAME(ShowMessageEvent)

  static constexpr const char* AD_NOT_READY = "Ad Not Ready";

  std::string message;
  // Seconds.
  float disappearAfter = 0;

  ShowMessageEvent(std::string message, float disappearAfter)
      : message(std::move(message)), disappearAfter(disappearAfter) {}

  void Reflect(Platform::Visitor& v) {
    v.Field("message", message);
    v.Field("disappearAfter", disappearAfter);
  }
};

}  // namespace Talvo::Hestor::Common::Ops
