// Announced after a watched rewarded ad bought something; the description names it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "core/Utility/FormattedName.h"
#include "platform/assets/Visitor.h"

namespace Talvo::Hestor::Common::Ops {

struct RewardedWatchedEvent {
  PLATFORM_TYPE_NAME(RewardedWatchedEvent)

  std::string description;

  explicit RewardedWatchedEvent(std::string description) : description(std::move(description)) {}

  void Reflect(Platform::Visitor& v) { v.Field("description", description); }
};

}  // namespace Talvo::Hestor::Common::Ops
