// The yaw that follows sideways motion.
#include "game/runner/TransformHorizontalTilter.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Math.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Talvo::Game {

namespace {
// Derives a yaw from how far the object has moved since a stored reference position, then eases
// the rotation toward it. OnCreate seeds that reference, so the first Update does not measure a
// jump from the origin. While a tilt is held, Update leaves the reference alone and the
// displacement keeps accumulating.
const Platform::Vector3 kForward{0, 0, 1};
const Platform::Vector3 kUp{0, 1, 0};
}  // namespace

float TransformHorizontalTilter::SignedYaw(const Platform::Vector3& dir) {
  const float lengths = glm::length(kForward) * glm::length(dir);
  float unsignedAngle = 0;
  // A zero vector has no direction; skipping the division leaves its angle at 0.
  if (lengths >= 1e-15f) {
    // Rounding can push the quotient slightly past 1, where acos would return NaN.
    const float cosine = std::clamp(glm::dot(kForward, dir) / lengths, -1.0f, 1.0f);
    unsignedAngle = glm::degrees(std::acos(cosine));
  }
  // The up component of the cross product equals dir.x, which gives the sign: (1, 0, 1) yields 45
  // and (-1, 0, 1) yields -45.
  return glm::dot(glm::cross(kForward, dir), kUp) < 0 ? -unsignedAngle : unsignedAngle;
}

void TransformHorizontalTilter::OnCreate() {
  _pos = transform().position();
}

void TransformHorizontalTilter::Update() {
  Platform::Transform& t = transform();
  const Platform::Vector3 position = t.position();
  const Platform::Vector3 delta = position - _pos;
  const float length = glm::length(delta);
  // Displacements under 0.01 count as straight ahead, so jitter at rest causes no yaw.
  const Platform::Vector3 dir = length < 0.01f ? kForward : delta / length;
  const float tilt = SignedYaw(dir);
  float target = 0;
  // With minTilt at 0 this branch is never taken, and straight motion eases back through the clamp
  // below.
  if (std::fabs(tilt) < minTilt) {
    // A tilt is held for minTiltDuration: until then small motions change nothing.
    if (Platform::Time::time() - _lastTiltedTime <= minTiltDuration) return;
    _tilted = false;
  } else {
    if (!_tilted) {
      _tilted = true;
      // Stamped only when a tilt begins, so a tilt that has already outlasted minTiltDuration gets
      // no extra hold.
      _lastTiltedTime = Platform::Time::time();
    }
    target = std::clamp(tilt, -maxTilt, maxTilt);
  }
  _pos = position;
  // At rate 4, a 0.02 s frame closes 8% of the gap, so 0 toward 30 becomes 2.4. The upper clamp
  // stops a long frame from overshooting.
  const float step = std::clamp(angularLerpSpeed * Platform::Time::deltaTime(), 0.0f, 1.0f);
  _angle += (target - _angle) * step;
  t.SetRotation(Platform::Math::AngleAxis(_angle, kUp));
}

void TransformHorizontalTilter::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("minTilt", minTilt);
  v.Field("maxTilt", maxTilt);
  v.Field("angularLerpSpeed", angularLerpSpeed);
  v.Field("minTiltDuration", minTiltDuration);
}

}  // namespace Talvo::Game
