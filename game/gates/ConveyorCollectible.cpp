// ConveyorCollectible: the hand-over to the belts and the entry into a filling gate.
#include "game/gates/ConveyorCollectible.h"

#include "core/EventBus/EventBus.h"
#include "game/events/ConveyorCollectibleCollectedEvent.h"
#include "game/gates/FillingGate.h"
#include "game/gates/FillingGate2.h"
#include "platform/engine/ObjectOps.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"

namespace Talvo::Game {

void ConveyorCollectible::CollectByConveyor() {
  Hestor::Common::EventBus::EventBus<ConveyorCollectibleCollectedEvent>::Emit(
      this, ConveyorCollectibleCollectedEvent(this));
}

void ConveyorCollectible::OnTriggerEnter(Platform::Collider& other) {
  Platform::SceneObject& object = other.sceneObject();
  bool entered = false;
  if (auto* gate = object.GetComponent<FillingGate>()) {
    // A gate with its third star takes no more fill, but the brick still counts as entered and is
    // destroyed.
    if (!gate->isThirdStarFilled) gate->OnFillingCollectibleAdded(value);
    entered = true;
  }
  if (auto* gate = object.GetComponent<FillingGate2>()) {
    // gateCounter runs from 0 to 3, and at 3 all three displays are used up, so only 0, 1 and 2
    // still take bricks.
    if (gate->gateCounter <= 2) gate->OnFillingCollectibleAdded(value);
    entered = true;
  }
  // Destruction waits until both gate kinds have been checked, so an object carrying both is
  // served by a single brick. Touching anything else leaves the brick riding.
  if (entered) Platform::Destroy(&sceneObject());
}

void ConveyorCollectible::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("value", value);
  v.Method("CollectByConveyor", &ConveyorCollectible::CollectByConveyor);
}

}  // namespace Talvo::Game
