// Asks the ad service to show a rewarded ad.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "core/Utility/FormattedName.h"
#include "platform/assets/Visitor.h"

namespace Talvo::Hestor::Common::Ops {

struct RewardedRequestedEvent {
  PLATFORM_TYPE_NAME(RewardedRequestedEvent)

  static constexpr int32_t RW_OK = 0;
  static constexpr int32_t RW_NO_LOADED_AD = 1;
  static constexpr int32_t RW_FAILED_TO_LOAD = 2;
  static constexpr int32_t RW_FAILED_TO_DISPLAY = 3;

  std::function<void()> onRewardedWatched;
  // Takes no code, unlike onRewardedFailed, so a cancellation is kept apart from the failure codes
  // above.
  std::function<void()> onRewardedCanceled;
  std::function<void(int32_t)> onRewardedFailed;
  std::string description;

  // The first two callbacks have the same type, so swapping them compiles and would report a
  // cancellation as a watched ad.
  RewardedRequestedEvent(std::function<void()> onRewardedWatched,
                         std::function<void()> onRewardedCanceled,
                         std::function<void(int32_t)> onRewardedFailed, std::string description)
      : onRewardedWatched(std::move(onRewardedWatched)),
        onRewardedCanceled(std::move(onRewardedCanceled)),
        onRewardedFailed(std::move(onRewardedFailed)),
        description(std::move(description)) {}

  void Reflect(Platform::Visitor& v) { v.Field("description", description); }
};

}  // namespace Talvo::Hestor::Common::Ops
