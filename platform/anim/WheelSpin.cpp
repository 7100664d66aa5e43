// Wheels that roll with the vehicle.
#include "platform/anim/WheelSpin.h"

#include <cmath>

#include "platform/app/Math.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/SceneObject.h"

namespace Platform {

void WheelSpin::LateUpdate() {
  Transform& t = transform();
  const Vector3 now = t.position();
  if (!rest_) rest_ = t.localRotation();
  if (last_ && radius > 0 && glm::length(axle) > 0) {
    // Forward of whatever carries the wheel; the wheel's own forward turns with it.
    const Transform* carrier = t.parent();
    const Vector3 forward = carrier ? carrier->forward() : Vector3(0, 0, 1);
    const float rolled = glm::dot(now - *last_, forward);
    angle_ = std::fmod(angle_ + rolled / radius * Math::kRad2Deg, 360.0f);
    t.SetLocalRotation(*rest_ *
                       glm::angleAxis(angle_ * Math::kDeg2Rad, glm::normalize(axle)));
  }
  last_ = now;
}

void WheelSpin::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("radius", radius);
  v.Field("axle", axle);
}

}  // namespace Platform
