// Asks the ad service to hide its banner.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "core/Utility/FormattedName.h"
#include "platform/assets/Visitor.h"

namespace Talvo::Hestor::Common::Ops {

struct BannerHideRequestedEvent {
  PLATFORM_TYPE_NAME(BannerHideRequestedEvent)
};

}  // namespace Talvo::Hestor::Common::Ops
