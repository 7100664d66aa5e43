// Evaluation of drawn easing curves.
#include "platform/tween/EaseCurve.h"

#include <cmath>
#include <cstdio>

namespace Platform {

float EaseCurve::Evaluate(float t) const {
  if (keys.empty()) return t;
  if (!(t > keys.front().time)) return keys.front().value;  // NaN reads the start too
  // The segment [a, b] holding t, skipping keys out of order.
  const CurveKey* a = &keys.front();
  for (size_t i = 1; i < keys.size(); ++i) {
    const CurveKey& b = keys[i];
    if (!(b.time > a->time)) continue;
    if (t <= b.time) {
      const float dt = b.time - a->time;
      const float s = (t - a->time) / dt;
      const float s2 = s * s, s3 = s2 * s;
      // Cubic Hermite basis; the tangents are slopes, so they scale with the segment length.
      return (2 * s3 - 3 * s2 + 1) * a->value + (s3 - 2 * s2 + s) * dt * a->outTangent +
             (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * dt * b.inTangent;
    }
    a = &b;
  }
  return a->value;
}

std::string EaseCurve::Problem() const {
  for (size_t i = 0; i < keys.size(); ++i) {
    const CurveKey& k = keys[i];
    for (float f : {k.time, k.value, k.inTangent, k.outTangent}) {
      if (!std::isfinite(f)) return "keys[" + std::to_string(i) + "]: every number must be finite";
    }
    if (i > 0 && !(k.time > keys[i - 1].time)) {
      char text[160];
      std::snprintf(text, sizeof text, "keys[%zu].time: %g does not come after the previous key's %g",
                    i, static_cast<double>(k.time), static_cast<double>(keys[i - 1].time));
      return text;
    }
  }
  return {};
}

}  // namespace Platform
