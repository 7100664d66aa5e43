// Asks the ad service to show its banner.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "core/Utility/FormattedName.h"
#include "platform/assets/Visitor.h"

namespace Talvo::Hestor::Common::Ops {

struct BannerRequestedEvent {
  PLATFORM_TYPE_NAME(BannerRequestedEvent)
};

}  // namespace Talvo::Hestor::Common::Ops
