// BaseTweenSettings: a reusable block of timing settings a component applies to any tween
// (duration or speed, delay, and a standard ease or a designer-drawn curve).
#pragma once

#include "platform/tween/Ease.h"
#include "platform/tween/EaseCurve.h"
#include "platform/tween/Tween.h"

namespace Platform {
class Visitor;
}

namespace Talvo::Hestor::Common::Utility {

struct BaseTweenSettings {
  float duration = 0;
  // Seconds before the tween starts.
  float delay = 0;
  // `duration` is then a speed, in units per second.
  bool speedBased = false;
  // Ease by `curve` instead of `ease`.
  bool customCurve = false;
  Platform::Ease ease = Platform::Ease::Unset;
  Platform::EaseCurve curve;

  float Duration() const { return duration; }
  float Speed() const { return duration; }
  float TotalDuration() const { return duration + delay; }

  // The same tween, with the delay, the ease (or curve) and speed-basing set.
  Platform::Tween& ApplySettings(Platform::Tween& tween) const;

  void Reflect(Platform::Visitor& v);
};

}  // namespace Talvo::Hestor::Common::Utility
