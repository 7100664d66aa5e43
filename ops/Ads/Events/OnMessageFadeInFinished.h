// Announced when an on-screen message has finished fading in.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "core/Utility/FormattedName.h"
#include "platform/assets/Visitor.h"

namespace Talvo::Hestor::Common::Ops {

struct OnMessageFadeInFinished {
  PLATFORM_TYPE_NAME(OnMessageFadeInFinished)
};

}  // namespace Talvo::Hestor::Common::Ops
