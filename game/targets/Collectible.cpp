// Collectible: the pick-up announcement.
#include "game/targets/Collectible.h"

#include "core/EventBus/EventBus.h"
#include "game/events/CollectibleCollectedEvent.h"
#include "platform/engine/ObjectOps.h"

namespace Talvo::Game {

void Collectible::OnCollected() {
  if (auto* particle = collectingParticle.get()) particle->Play();
  if (Platform::SceneObject* mesh = collectibleMesh.get()) mesh->SetActive(false);
  Hestor::Common::EventBus::EventBus<CollectibleCollectedEvent>::Emit(
      this, CollectibleCollectedEvent(collectibleName, value));
  Platform::Destroy(&sceneObject(), destroyTime);
}

}  // namespace Talvo::Game
