// The demo vehicle's steering.
#include "upgrades/Demo/DemoPlayer.h"

#include <cmath>

#include "platform/app/Math.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Talvo::Hestor::UpgradeSystem::Demo {

// Steers a vehicle by turning it a limited step about the world's vertical axis and then driving
// it along its forward direction. A near-zero direction skips the turn but not the drive.
void DemoPlayer::MoveInDirection(const Platform::Vector3& direction) {
  const float dt = Platform::Time::deltaTime();
  Platform::Transform& t = transform();
  if (glm::length(direction) > 1e-6f) {
    const Platform::Vector3 forward = t.forward();
    const float current = std::atan2(forward.x, forward.z) * 180.0f / 3.14159265f;
    const float wanted = std::atan2(direction.x, direction.z) * 180.0f / 3.14159265f;
    // Wraps the difference into -180 up to 180 so the turn takes the short way. From 170 to -170:
    // -340 + 540 = 200, less 180 gives 20 degrees, not -340.
    float delta = std::fmod(wanted - current + 540.0f, 360.0f) - 180.0f;
    const float maxStep = angularSpeed * dt;
    if (delta > maxStep) delta = maxStep;
    if (delta < -maxStep) delta = -maxStep;
    t.Rotate(Platform::Vector3(0, delta, 0), Platform::Space::World);
  }
  // Forward is read again after the rotation, so the step follows the new heading.
  t.SetPosition(t.position() + t.forward() * (speed * dt));
}

void DemoPlayer::SetSize(float size) {
  transform().SetLocalScale(Platform::Vector3(size, size, size));
}

void DemoPlayer::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("angularSpeed", angularSpeed);
  v.Field("speed", speed);
}

}  // namespace Talvo::Hestor::UpgradeSystem::Demo
