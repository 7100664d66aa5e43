// BallCollectibleCollectedEvent: the player picked up a ball; its template joins the
// catapult's spawn cycle with the given power.
#pragma once

#include <cstdint>

#include "core/Utility/FormattedName.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Ref.h"

namespace Talvo::Game {

// Defined with the catapult; the reference is only resolved by code that knows it.
class Bullet;

struct BallCollectibleCollectedEvent {
  PLATFORM_TYPE_NAME(BallCollectibleCollectedEvent)

  Platform::Ref<Bullet> ballTemplateToSpawn;
  int32_t value;

  BallCollectibleCollectedEvent(Platform::Ref<Bullet> ballTemplateToSpawn, int32_t value)
      : ballTemplateToSpawn(ballTemplateToSpawn), value(value) {}

  // A template so that the reference field's type is only needed where the event is
  // logged, by code that includes the ball's header. The calls name Visitor's Field: the
  // event bus's summary visitor also has the Field of StaticMembers.
  template <class V>
  void Reflect(V& v) {
    v.Platform::Visitor::Field("ballTemplateToSpawn", ballTemplateToSpawn);
    v.Platform::Visitor::Field("value", value);
  }
};

}  // namespace Talvo::Game
