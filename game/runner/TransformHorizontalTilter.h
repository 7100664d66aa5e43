// TransformHorizontalTilter: turns its object about the world up axis toward the direction
// of its own recent motion (a yaw toward a sideways swerve), holding a tilt for a moment
// and easing back once the motion is straight again.
#pragma once

#include <limits>

#include "platform/app/MathTypes.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeName.h"

namespace Talvo::Game {

class TransformHorizontalTilter : public Platform::Component {
  PLATFORM_TYPE_NAME(TransformHorizontalTilter)

 public:
  // Degrees, 0 to 180: the smallest motion angle that counts as a tilt.
  float minTilt = 0;
  // Degrees, 0 to 180: the largest yaw applied.
  float maxTilt = 30;
  // Smoothing rate of the yaw, per second.
  float angularLerpSpeed = 4;
  // Seconds a tilt is held after it began.
  float minTiltDuration = 0.5f;

  float Angle() const { return _angle; }

  // Signed degrees from world forward to `dir` about world up; toward +x is positive.
  static float SignedYaw(const Platform::Vector3& dir);

  void OnCreate() override;
  void Update() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  Platform::Vector3 _pos{0, 0, 0};
  float _angle = 0;
  bool _tilted = false;
  float _lastTiltedTime = std::numeric_limits<float>::lowest();
};

}  // namespace Talvo::Game
