// Player contacts.
#include "game/runner/PlayerCollisionHandler.h"

#include "game/catapult/CatapultShootManager.h"
#include "game/events/ContactInterfaces.h"
#include "game/events/GameNames.h"
#include "game/events/ICollectible.h"
#include "game/events/ICollideable.h"
#include "game/events/IInteractable.h"
#include "game/events/ISealableGate.h"
#include "platform/app/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/tween/TransformTweens.h"

namespace Talvo::Game {

namespace {
// Turns the player's trigger contacts into calls on the touched object's interfaces and into
// reactions of the player itself. An entry is offered as interaction, collision, collection and
// sealed gate in that order, and the tag test comes last. KnockBack serves both collisions and
// gates, while SetShooting switches the catapult on the player's own object when a fill-gate area
// is entered or left.
constexpr float kKnockBackDistance = 4;
constexpr float kKnockBackSeconds = 0.5f;
}  // namespace

void PlayerCollisionHandler::KnockBack() {
  Platform::Transform& t = transform();
  // The end value is computed from z at the moment of the call: a hit at z 20 tweens toward 16.
  Platform::DOMoveZ(t, t.position().z - kKnockBackDistance, kKnockBackSeconds)
      .SetEase(Platform::Ease::OutQuad);
}

void PlayerCollisionHandler::OnTriggerEnter(Platform::Collider& other) {
  // Each call may change the touched object; an object destroyed on the spot gets no
  // further calls.
  Platform::Ref<Platform::SceneObject> touched(&other.sceneObject());
  if (IInteractable* interactable = ContactInterfaces::Find<IInteractable>(*touched)) {
    interactable->Interact();
  }
  if (!touched) return;
  if (ICollideable* collideable = ContactInterfaces::Find<ICollideable>(*touched)) {
    collideable->Collide();
    // This moves only the player's transform, so it is valid even if Collide destroyed the touched
    // object.
    KnockBack();
  }
  if (!touched) return;
  if (ICollectible* collectible = ContactInterfaces::Find<ICollectible>(*touched)) {
    collectible->OnCollected();
  }
  if (!touched) return;
  // A sealed gate bounces the player once and then lets it through.
  if (const ISealableGate* gate = ContactInterfaces::Find<ISealableGate>(*touched)) {
    if (gate->IsSealed()) {
      KnockBack();
      if (auto* collider = touched->GetComponent<Platform::Collider>()) collider->SetEnabled(false);
    }
  }
  if (touched->CompareTag(Tags::FillGateArea)) SetShooting(false);
}

void PlayerCollisionHandler::OnTriggerExit(Platform::Collider& other) {
  if (other.sceneObject().CompareTag(Tags::FillGateArea)) SetShooting(true);
}

void PlayerCollisionHandler::SetShooting(bool shooting) {
  auto* catapult = GetComponent<CatapultShootManager>();
  // A missing catapult is logged and otherwise ignored, so the contact handling still completes.
  if (!catapult) {
    Platform::Log::Error("Failed to " + std::string(shooting ? "resume" : "pause") +
                         " the catapult of '" + name() +
                         "': the object has no CatapultShootManager.");
    return;
  }
  catapult->isShooting = shooting;
}

}  // namespace Talvo::Game
