// Collectible: the pick-up announcement.
#include "game/targets/Collectible.h"
#include "game/events/GameNames.h"

#include "core/EventBus/EventBus.h"
#include "game/events/CollectibleCollectedEvent.h"
#include "platform/engine/ObjectOps.h"

namespace Talvo::Game {

void Collectible::OnCollected() {
  // The particle is optional, so an unset reference just skips the effect.
  if (auto* particle = collectingParticle.get()) particle->Play();
  if (Platform::SceneObject* mesh = collectibleMesh.get()) mesh->SetActive(false);
  // Sent on each call, with no guard against repeats, so listeners must accept the same pick-up
  // more than once.
  Hestor::Common::EventBus::EventBus<CollectibleCollectedEvent>::Emit(
      this, CollectibleCollectedEvent(collectibleName, value));
  // The whole object goes only after the delay; until then just the mesh is hidden.
  Platform::Destroy(&sceneObject(), destroyTime);
}

void Collectible::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("collectibleName", collectibleName, Platform::OneOf(CollectibleNames::All));
  v.Field("value", value);
  v.Field("collectibleMesh", collectibleMesh);
  v.Field("collectingParticle", collectingParticle);
  v.Field("destroyTime", destroyTime);
  v.Method("OnCollected", &Collectible::OnCollected);
}

}  // namespace Talvo::Game
