// WheelSpin: turns a wheel about its own axle as fast as the object carrying it rolls, so the
// vehicle's wheels show its speed: the distance its object moved along `rollDirection` (the
// carrier's forward, in world space) divided by `radius`, about the wheel's local `axle`.
#pragma once

#include <optional>

#include "platform/app/Math.h"
#include "platform/engine/Component.h"

namespace Platform {

class WheelSpin final : public Component {
  PLATFORM_TYPE_NAME(WheelSpin)

 public:
  float radius = 0.38f;
  Vector3 axle{0, 1, 0};  // in the wheel's own axes

  // The angle turned so far, degrees.
  float angle() const { return angle_; }

  void LateUpdate() override;
  void Reflect(Visitor& v) override;

 private:
  std::optional<Vector3> last_;
  std::optional<Quaternion> rest_;
  float angle_ = 0;
};

}  // namespace Platform
