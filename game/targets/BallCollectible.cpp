// BallCollectible: the pick-up of a fixed ball.
#include "game/targets/BallCollectible.h"

#include <string>

#include "core/EventBus/EventBus.h"
#include "game/catapult/Bullet.h"
#include "game/events/BallCollectibleCollectedEvent.h"
#include "platform/app/Log.h"
#include "platform/engine/ObjectOps.h"

namespace Talvo::Game {

// Answers a pick-up by playing the particles, hiding the mesh, announcing the ball template with
// its power and scheduling its own destruction. Reflect exposes the settings to visitors and
// offers OnCollected as a method that can be found by name.
void BallCollectible::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("collectibleMesh", collectibleMesh);
  v.Field("collectingParticle", collectingParticle);
  v.Field("destroyTime", destroyTime);
  v.Field("ballTemplateToSpawn", ballTemplateToSpawn, Platform::Required);
  v.Method("OnCollected", &BallCollectible::OnCollected);
}

void BallCollectible::OnCollected() {
  if (auto* particle = collectingParticle.get()) particle->Play();
  if (Platform::SceneObject* mesh = collectibleMesh.get()) mesh->SetActive(false);
  // The power is read from the template, so without one no event is sent; the pick-up still
  // vanishes and is destroyed.
  if (Bullet* ball = ballTemplateToSpawn.get()) {
    Hestor::Common::EventBus::EventBus<BallCollectibleCollectedEvent>::Emit(
        this, BallCollectibleCollectedEvent(ballTemplateToSpawn, ball->bulletPower));
  } else {
    Platform::Log::Error("Failed to collect '" + name() +
                         "': BallCollectible.ballTemplateToSpawn is not set.");
  }
  // The delay keeps the object alive after the mesh is hidden, leaving the particles time to play.
  Platform::Destroy(&sceneObject(), destroyTime);
}

}  // namespace Talvo::Game
