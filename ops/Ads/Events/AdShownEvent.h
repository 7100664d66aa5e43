// Announced by an ad service when an ad has been shown at a named place of the game.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "core/Utility/FormattedName.h"
#include "platform/assets/Visitor.h"

namespace Talvo::Hestor::Common::Ops {

struct AdShownEvent {
  PLATFORM_TYPE_NAME(AdShownEvent)

  static constexpr int32_t INT_AD = 0;
  static constexpr int32_t REWARDED_AD = 1;

  int32_t adType = 0;
  std::string adPointDescription;

  AdShownEvent(int32_t adType, std::string adPointDescription)
      : adType(adType), adPointDescription(std::move(adPointDescription)) {}

  void Reflect(Platform::Visitor& v) {
    v.Field("adType", adType);
    v.Field("adPointDescription", adPointDescription);
  }
};

}  // namespace Talvo::Hestor::Common::Ops
