// Drag steering of the demo player.
#include "upgrades/Demo/PlayerController.h"

#include "platform/app/Math.h"
#include "platform/engine/SceneObject.h"

namespace Talvo::Hestor::UpgradeSystem::Demo {

// Turns a pointer drag into a steering direction. The pointer handlers only record the press and
// the offset from where it began; Update reads both each frame, so a held, motionless pointer
// keeps steering.
void PlayerController::OnPointerDown(const Platform::PointerEventData& eventData) {
  pressed_ = true;
  drag_ = eventData.position - eventData.pressPosition;
}

void PlayerController::OnDrag(const Platform::PointerEventData& eventData) {
  drag_ = eventData.position - eventData.pressPosition;
}

void PlayerController::OnPointerUp(const Platform::PointerEventData& /*eventData*/) {
  pressed_ = false;
  drag_ = {0, 0};
}

void PlayerController::Update() {
  DemoPlayer* target = player.get();
  // With a non-negative axis this also keeps a zero vector away from normalize.
  if (!target || !pressed_ || glm::length(drag_) <= axis) return;
  const Platform::Vector2 d = glm::normalize(drag_);
  // Screen y becomes world z: a drag of (30, 40) steers towards (0.6, 0, 0.8).
  target->MoveInDirection(Platform::Vector3(d.x, 0, d.y));
}

void PlayerController::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("player", player);
  v.Field("axis", axis);
}

}  // namespace Talvo::Hestor::UpgradeSystem::Demo
