// Asks the ad service how many ads of a type are loaded. It travels as a shared object
// (EventBus<std::shared_ptr<AskLoadedAdCountEvent>>) so that the service writes its answer
// into the asker's object; the result stays NO_AD_COUNT_RESPONSE when nobody answers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "core/Utility/FormattedName.h"
#include "platform/assets/Visitor.h"

namespace Talvo::Hestor::Common::Ops {

struct AskLoadedAdCountEvent {
  PLATFORM_TYPE_NAME(AskLoadedAdCountEvent)

  static constexpr int32_t INT_AD = 0;
  static constexpr int32_t REWARDED_AD = 1;
  static constexpr int32_t BANNER_AD = 2;
  static constexpr int32_t NO_AD_COUNT_RESPONSE = -1;

  // Fixed at creation.
  int32_t adType = 0;
  // Written by the service that answers.
  int32_t numberOfLoadedAdsResult = NO_AD_COUNT_RESPONSE;

  explicit AskLoadedAdCountEvent(int32_t adType) : adType(adType) {}

  void Reflect(Platform::Visitor& v) {
    v.Field("adType", adType);
    v.Field("numberOfLoadedAdsResult", numberOfLoadedAdsResult);
  }
};

}  // namespace Talvo::Hestor::Common::Ops
