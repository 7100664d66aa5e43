// The application-wide host of routines that must outlive scene loads.
#pragma once

#include "platform/engine/Singleton.h"

namespace Talvo::Hestor::Common::Utility {

class GlobalRoutineSurrogate final : public Platform::GlobalSingleton<GlobalRoutineSurrogate> {
  PLATFORM_TYPE_NAME(GlobalRoutineSurrogate)
};

}  // namespace Talvo::Hestor::Common::Utility
