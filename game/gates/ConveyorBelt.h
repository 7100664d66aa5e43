// ConveyorBelt: pulls every brick that finished its flight onto itself and carries its
// children forward into the filling gate at its end, scrolling its surface as it runs.
#pragma once

#include "core/EventBus/EventSubscription.h"
#include "game/events/ConveyorCollectibleCollectedEvent.h"
#include "game/gates/ConveyorCollectible.h"
#include "game/gates/GateSupport.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/MeshRenderer.h"

namespace Talvo::Game {

class ConveyorBelt : public Platform::Component {
  PLATFORM_TYPE_NAME(ConveyorBelt)

 public:
  float speed = 5;

  // Jumps the brick over to the belt's x (turning it straight as the jump starts) and
  // adopts it when it lands. Every enabled belt does this for every brick; a belt that
  // goes away ends its landing jumps.
  void OnConveyorCollectibleCollected(Platform::Object* sender,
                                      const ConveyorCollectibleCollectedEvent& e);

  void OnStart() override;
  void Update() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  Hestor::Common::EventBus::EventSubscription<ConveyorCollectibleCollectedEvent,
                                              &ConveyorBelt::OnConveyorCollectibleCollected>
      collected_{this};
  Platform::Ref<Platform::MeshRenderer> meshRenderer_;
  GateSupport::MissingReferences missing_;
};

}  // namespace Talvo::Game
