// Spins its scene object about one of its own axes by a fixed angle every frame.
#pragma once

#include "core/Utility/RotateAxis.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"

namespace Talvo::Hestor::Common {

// The angle is per frame, not per second: the speed follows the frame rate.
class RotateAround : public Platform::Component {
  PLATFORM_TYPE_NAME(RotateAround)

 public:
  Utility::RotateAxis rotateAxis = Utility::RotateAxis::x;
  // Degrees per frame.
  float rotateSpeed = 0;

  void Update() override;
  void Reflect(Platform::Visitor& v) override;
};

}  // namespace Talvo::Hestor::Common
