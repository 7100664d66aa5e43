// Obstacle: knocks the player back on every bump and lets the player through once it has
// been bumped `hitCountToDisableCollider` times.
#pragma once

#include <cstdint>

#include "game/events/ICollideable.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Collider.h"

namespace Talvo::Game {

class Obstacle : public Platform::Component, public ICollideable {
  PLATFORM_TYPE_NAME(Obstacle)

 public:
  int32_t hitCountToDisableCollider = 1;

  void OnStart() override { collider_ = GetComponent<Platform::Collider>(); }
  void Collide() override {
    hitCountToDisableCollider -= 1;
    if (hitCountToDisableCollider <= 0) {
      if (Platform::Collider* c = collider_.get()) c->SetEnabled(false);
    }
  }

  void Reflect(Platform::Visitor& v) override {
    Component::Reflect(v);
    v.Field("hitCountToDisableCollider", hitCountToDisableCollider);
    v.Method("Collide", &Obstacle::Collide);
  }

 private:
  Platform::Ref<Platform::Collider> collider_;
};

}  // namespace Talvo::Game
