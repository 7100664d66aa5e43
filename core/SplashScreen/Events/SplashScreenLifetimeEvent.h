// SplashScreenLifetimeEvent: the splash controller announces each stage of its sequence,
// with itself as the sender.
#pragma once

#include "core/SplashScreen/SplashScreenLifetimeStage.h"
#include "core/Utility/FormattedName.h"
#include "platform/assets/Visitor.h"

namespace Talvo::Hestor::Common::SplashScreen::Events {

struct SplashScreenLifetimeEvent {
  PLATFORM_TYPE_NAME(SplashScreenLifetimeEvent)

  SplashScreenLifetimeStage LifetimeStage;

  explicit SplashScreenLifetimeEvent(SplashScreenLifetimeStage lifetimeStage)
      : LifetimeStage(lifetimeStage) {}

  void Reflect(Platform::Visitor& v) { v.Field("LifetimeStage", LifetimeStage); }
};

}  // namespace Talvo::Hestor::Common::SplashScreen::Events
