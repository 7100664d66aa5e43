// ConveyorCollectible: something a conveyor belt carries into a filling gate, such as a
// brick knocked off a statue or tower. At the end of its flight the flyer calls
// CollectByConveyor, and every enabled belt pulls it onto itself.
#pragma once

#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"

namespace Talvo::Game {

class ConveyorCollectible : public Platform::Component {
  PLATFORM_TYPE_NAME(ConveyorCollectible)

 public:
  // Plays no part in filling.
  float value = 1;

  // Announces ConveyorCollectibleCollectedEvent with this collectible; the belts take it.
  void CollectByConveyor();

  // Entering a filling gate fills it (while it still takes bricks) and ends the ride.
  void OnTriggerEnter(Platform::Collider& other) override;

  void Reflect(Platform::Visitor& v) override;
};

}  // namespace Talvo::Game
