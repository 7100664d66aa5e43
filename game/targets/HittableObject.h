// HittableObject: a prop on the track. Touching it does nothing but the knock-back the
// player gets from any collideable; balls pass it (it is not hittable).
#pragma once

#include "game/events/ICollideable.h"
#include "game/events/IInteractable.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"

namespace Talvo::Game {

class HittableObject : public Platform::Component, public IInteractable, public ICollideable {
  PLATFORM_TYPE_NAME(HittableObject)

 public:
  void Interact() override {}
  void Collide() override {}
  // Its own operation, not the ball contact: nothing calls it.
  void OnHit(int) {}

  void Reflect(Platform::Visitor& v) override { Component::Reflect(v); }
};

}  // namespace Talvo::Game
