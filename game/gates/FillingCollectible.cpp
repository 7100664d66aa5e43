// FillingCollectible: the counter's label, its hiding as the player passes, and the
// announcement when it reaches a filling gate.
#include "game/gates/FillingCollectible.h"

#include "core/EventBus/EventBus.h"
#include "core/InterfaceBus/InterfaceBus.h"
#include "game/events/ConveyorCollectibleAddedToGateEvent.h"
#include "game/gates/FillingGate.h"
#include "platform/engine/ObjectOps.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"

namespace Talvo::Game {

void FillingCollectible::OnStart() {
  if (Platform::Transform* player =
          Hestor::Common::InterfaceBus::InterfaceBus<Platform::Transform>::Get()) {
    playerTransform = &player->sceneObject();
  }
  WriteLabel();
  ShowLabel(false);
}

void FillingCollectible::OnLevelStart(Platform::Object* /*sender*/,
                                      const Hestor::Common::LevelStartEvent& /*e*/) {
  ShowLabel(true);
  WriteLabel();
}

void FillingCollectible::WriteLabel() {
  if (!fillValueText) {
    missing_.Report(*this, "show the fill of", "FillingCollectible.fillValueText");
    return;
  }
  fillValueText->SetText(GateSupport::NumberText(fillValue) + " / " +
                         GateSupport::NumberText(maxFillValue));
}

void FillingCollectible::ShowLabel(bool shown) {
  Platform::TextLabel* label = fillValueText.get();
  if (!label) return;
  // A label on an object of its own goes with that object (its backing plate too); one
  // on the collectible itself only switches off.
  if (&label->sceneObject() == &sceneObject()) {
    label->SetEnabled(shown);
  } else {
    label->sceneObject().SetActive(shown);
  }
}

void FillingCollectible::Collect() {
  ShowLabel(false);
  isCollected = true;
}

void FillingCollectible::Interact() {
  Collect();
}

void FillingCollectible::Update() {
  Platform::SceneObject* player = playerTransform.get();
  if (player && !isCollected && player->transform().position().z >= transform().position().z) {
    Collect();
  }
}

void FillingCollectible::OnTriggerEnter(Platform::Collider& other) {
  if (!other.sceneObject().GetComponent<FillingGate>()) return;
  Hestor::Common::EventBus::EventBus<ConveyorCollectibleAddedToGateEvent>::Emit(
      this, ConveyorCollectibleAddedToGateEvent(fillValue));
  Platform::Destroy(&sceneObject());
}

void FillingCollectible::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("fillValueText", fillValueText);
  v.Field("maxFillValue", maxFillValue);
}

}  // namespace Talvo::Game
