// DemoPlayer: the vehicle of the upgrade demo; it turns towards a direction at its angular
// speed and drives forward at its speed.
#pragma once

#include "platform/app/MathTypes.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeName.h"

namespace Talvo::Hestor::UpgradeSystem::Demo {

class DemoPlayer : public Platform::Component {
  PLATFORM_TYPE_NAME(DemoPlayer)

 public:
  // Degrees per second.
  float angularSpeed = 90;
  // Units per second.
  float speed = 2;

  // Turns towards `direction` (in the ground plane) by at most angularSpeed x frame time
  // degrees, then moves forward by speed x frame time.
  void MoveInDirection(const Platform::Vector3& direction);
  void SetSize(float size);

  void Reflect(Platform::Visitor& v) override;
};

}  // namespace Talvo::Hestor::UpgradeSystem::Demo
