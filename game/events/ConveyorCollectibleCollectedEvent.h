// ConveyorCollectibleCollectedEvent: a thrown brick finished its throw and asks the
// conveyor belt to take it.
#pragma once

#include "core/Utility/FormattedName.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Ref.h"

namespace Talvo::Game {

// Defined with the conveyor; the reference is only resolved by code that knows it.
class ConveyorCollectible;

struct ConveyorCollectibleCollectedEvent {
  PLATFORM_TYPE_NAME(ConveyorCollectibleCollectedEvent)

  Platform::Ref<ConveyorCollectible> conveyorCollectible;

  explicit ConveyorCollectibleCollectedEvent(Platform::Ref<ConveyorCollectible> conveyorCollectible)
      : conveyorCollectible(conveyorCollectible) {}

  // A template so that the reference field's type is only needed where the event is
  // logged, by code that includes the conveyor's headers. The call names Visitor's Field:
  // the event bus's summary visitor also has the Field of StaticMembers.
  template <class V>
  void Reflect(V& v) {
    v.Platform::Visitor::Field("conveyorCollectible", conveyorCollectible);
  }
};

}  // namespace Talvo::Game
