// GameEndObject: one numbered brick of the end wall. Touching it ends the level's play;
// balls lower its health, and at 0 or below it drops its treasure and breaks.
#pragma once

#include <cstdint>

#include "game/events/IHittable.h"
#include "game/events/IInteractable.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/TextLabel.h"
#include "platform/tween/Tween.h"

namespace Talvo::Game {

class GameEndObject : public Platform::Component, public IInteractable, public IHittable {
  PLATFORM_TYPE_NAME(GameEndObject)

 public:
  int32_t health = 0;
  Platform::Ref<Platform::TextLabel> healthText;
  Platform::Ref<Platform::SceneObject> brickBlastParticle;
  // Inside the brick, with a disabled GroundCheck that the break switches on.
  Platform::Ref<Platform::SceneObject> treasure;

  int32_t Health() const { return health; }
  void SetHealth(int32_t value) { health = value; }

  void Interact() override;
  void OnHit(int bulletPower) override;

  void OnStart() override;

  void Reflect(Platform::Visitor& v) override;

 private:
  Platform::Tween punch_;
  const char* name_ = "Wall";
  Platform::Vector3 objectScale{1, 1, 1};
};

}  // namespace Talvo::Game
