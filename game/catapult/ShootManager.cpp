// The plain shooter.
#include "game/catapult/ShootManager.h"

#include "platform/app/Log.h"
#include "platform/app/Math.h"
#include "platform/engine/ObjectOps.h"
#include "platform/engine/Time.h"

namespace Talvo::Game {

using Hestor::Common::LevelStartEvent;

// Fires copies of a template at a steady rate once a level start has switched shooting on. Update
// checks the clock each frame and hands each new copy to its own Fly routine, which moves it and
// then destroys it. The flights share only the settings, so many copies can be in the air at once.
void ShootManager::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("bulletTemplate", bulletTemplate);
  v.Field("firePoint", firePoint);
  v.Field("fireRate", fireRate);
  v.Field("bulletSpeed", bulletSpeed);
  v.Field("maxBulletDistance", maxBulletDistance);
  v.Field("shootDirection", shootDirection);
}

void ShootManager::OnLevelStart(Platform::Object*, const LevelStartEvent&) {
  isShooting = true;
}

void ShootManager::Update() {
  if (!isShooting) return;
  const float now = Platform::Time::time();
  if (now < nextFireTime) return;
  const Platform::SceneObject* original = bulletTemplate.get();
  const Platform::SceneObject* point = firePoint.get();
  if (!original || !point) {
    Platform::Log::Error("Failed to shoot from '" + name() +
                         "': ShootManager.bulletTemplate and firePoint must both be set.");
    // Switching off here keeps the error from being logged each frame; the next level start tries
    // again.
    isShooting = false;
    return;
  }
  Platform::SceneObject& copy = Platform::Instantiate(*original, point->transform().position(),
                                                      point->transform().rotation());
  // Counted from this frame, so a late frame brings no burst of catch-up shots. With fireRate 2, a
  // shot at 3.0 allows the next at 3.5.
  nextFireTime = now + 1.0f / fireRate;
  StartRoutine(Fly(&copy));
}

Platform::Routine ShootManager::Fly(Platform::Ref<Platform::SceneObject> bullet) {
  const float length = glm::length(shootDirection);
  // A zero direction would divide by zero; instead the copy stays put until its distance has been
  // counted off.
  const Platform::Vector3 direction =
      length > 1e-5f ? shootDirection / length : Platform::Vector3(0, 0, 0);
  float travelled = 0;
  while (travelled < maxBulletDistance) {
    const float step = bulletSpeed * Platform::Time::deltaTime();
    if (Platform::SceneObject* b = bullet.get()) b->transform().Translate(direction * step);
    // Counted even when the copy is already gone, so the loop still ends.
    travelled += step;
    co_await Platform::NextFrame{};
  }
  if (Platform::SceneObject* b = bullet.get()) Platform::Destroy(b);
}

}  // namespace Talvo::Game
