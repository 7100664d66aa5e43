// GameEndObject: the end of play on touch, health and the break.
#include "game/targets/GameEndObject.h"

#include "core/EventBus/EventBus.h"
#include "game/events/CollapseEvent.h"
#include "game/events/GameEndEvent.h"
#include "game/targets/TargetEffects.h"
#include "platform/app/Math.h"
#include "platform/engine/ObjectOps.h"

namespace Talvo::Game {

namespace Effects = TargetEffects;
namespace EB = Hestor::Common::EventBus;

// Shows the brick's health, lowers it on each hit and, once it is used up, announces the collapse,
// frees the treasure and schedules the brick's destruction. Touching takes a separate path that
// emits GameEndEvent and leaves health alone. OnStart has to run before the first hit, since it
// records the rest scale that the punch is sized from.
void GameEndObject::OnStart() {
  Effects::ShowNumber(healthText.get(), health);
  objectScale = transform().localScale();
}

void GameEndObject::Interact() { EB::EventBus<GameEndEvent>::Emit(this, GameEndEvent{}); }

void GameEndObject::OnHit(int bulletPower) {
  Effects::Punch(punch_, transform(), objectScale);
  health -= bulletPower;
  Effects::ShowNumber(healthText.get(), health);
  if (health > 0) return;
  EB::EventBus<CollapseEvent>::Emit(this, CollapseEvent(name_));
  // The treasure sits inside the brick, so it must be moved out before the brick is destroyed or
  // it would go with it.
  if (Platform::SceneObject* held = treasure.get()) Effects::Release(*held, sceneObject());
  // The blast is a separate copy, so it can play for 7 seconds although the brick is gone after
  // 0.1.
  Effects::SpawnTimed(brickBlastParticle, transform().position(), Platform::Quaternion(1, 0, 0, 0), 7.0f);
  Platform::Destroy(&sceneObject(), 0.1f);
}

void GameEndObject::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("health", health);
  v.Field("healthText", healthText);
  v.Field("brickBlastParticle", brickBlastParticle);
  v.Field("treasure", treasure, Platform::Required);
  v.Method("Interact", &GameEndObject::Interact);
}

}  // namespace Talvo::Game
