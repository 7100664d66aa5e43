// Announced by the simulated ad service when an ad of a type has finished loading.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "core/Utility/FormattedName.h"
#include "platform/assets/Visitor.h"

namespace Talvo::Hestor::Common::Ops {

struct AdReadyEvent {
  PLATFORM_TYPE_NAME(AdReadyEvent)

  static constexpr int32_t INT_AD = 0;
  static constexpr int32_t REWARDED_AD = 1;
  static constexpr int32_t BANNER_AD = 2;

  int32_t adType = 0;

  explicit AdReadyEvent(int32_t adType) : adType(adType) {}

  void Reflect(Platform::Visitor& v) { v.Field("adType", adType); }
};

}  // namespace Talvo::Hestor::Common::Ops
