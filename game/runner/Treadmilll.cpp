// The treadmill push.
#include "game/runner/Treadmilll.h"

#include "game/runner/Player.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"

namespace Talvo::Game {

// Remembers the player that enters the volume and pushes it along z each frame until it leaves.
// Objects without a Player component are ignored on entry and exit alike, so a ball passing
// through neither starts nor ends the push.
void Treadmilll::OnTriggerEnter(Platform::Collider& other) {
  if (!other.sceneObject().GetComponent<Player>()) return;
  playerTransform = &other.sceneObject();
  isOnTreadmill = true;
}

void Treadmilll::OnTriggerExit(Platform::Collider& other) {
  if (!other.sceneObject().GetComponent<Player>()) return;
  playerTransform.reset();
  isOnTreadmill = false;
}

void Treadmilll::Update() {
  if (!isOnTreadmill) return;
  // The reference yields null once the player object is destroyed, so a player lost inside the
  // volume is simply no longer pushed.
  if (Platform::SceneObject* player = playerTransform.get()) {
    player->transform().Translate(
        Platform::Vector3(0, 0, treadmillSpeed * Platform::Time::deltaTime()));
  }
}

void Treadmilll::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("treadmillSpeed", treadmillSpeed);
}

}  // namespace Talvo::Game
