// Applying a block of tween settings.
#include "tweening/Utility/BaseTweenSettings.h"

#include "platform/assets/Visitor.h"
#include "core/SplashScreen/EaseNames.h"

namespace Talvo::Hestor::Common::Utility {

// Copies the delay, the easing and speed-basing onto the caller's tween and returns that tween for
// further chaining; the duration is left for the caller to use.
Platform::Tween& BaseTweenSettings::ApplySettings(Platform::Tween& tween) const {
  tween.SetDelay(delay);
  if (customCurve) {
    tween.SetEase(curve);
  } else {
    tween.SetEase(ease);
  }
  // Only ever switched on, so false leaves the tween's own mode alone.
  if (speedBased) tween.SetSpeedBased(true);
  return tween;
}

void BaseTweenSettings::Reflect(Platform::Visitor& v) {
  v.Field("duration", duration);
  v.Field("delay", delay);
  v.Field("speedBased", speedBased);
  v.Field("customCurve", customCurve);
  v.Field("ease", ease);
  v.Field("curve", curve);
}

}  // namespace Talvo::Hestor::Common::Utility
