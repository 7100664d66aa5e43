// Asks the ad service to show an interstitial ad.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "core/Utility/FormattedName.h"
#include "platform/assets/Visitor.h"

namespace Talvo::Hestor::Common::Ops {

struct InterstitialRequestedEvent {
  PLATFORM_TYPE_NAME(InterstitialRequestedEvent)

  static constexpr int32_t INT_OK = 0;
  static constexpr int32_t INT_NO_LOADED_AD = 1;
  static constexpr int32_t INT_FAILED_TO_LOAD = 2;
  static constexpr int32_t INT_FAILED_TO_DISPLAY = 3;

  // The constructor accepts an empty function, and calling an empty std::function throws
  // std::bad_function_call, so test a callback before calling it.
  std::function<void()> onInterstitialEnd;
  std::function<void(int32_t)> onInterstitialFailed;
  std::string description;

  InterstitialRequestedEvent(std::function<void()> onInterstitialEnd,
                             std::function<void(int32_t)> onInterstitialFailed,
                             std::string description)
      : onInterstitialEnd(std::move(onInterstitialEnd)),
        onInterstitialFailed(std::move(onInterstitialFailed)),
        description(std::move(description)) {}

  void Reflect(Platform::Visitor& v) { v.Field("description", description); }
};

}  // namespace Talvo::Hestor::Common::Ops
