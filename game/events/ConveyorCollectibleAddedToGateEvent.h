// ConveyorCollectibleAddedToGateEvent: a filling collectible reached a filling gate.
#pragma once

#include "core/Utility/FormattedName.h"
#include "platform/assets/Visitor.h"

namespace Talvo::Game {

struct ConveyorCollectibleAddedToGateEvent {
  PLATFORM_TYPE_NAME(ConveyorCollectibleAddedToGateEvent)

  float fillValue;

  explicit ConveyorCollectibleAddedToGateEvent(float fillValue) : fillValue(fillValue) {}

  void Reflect(Platform::Visitor& v) { v.Field("fillValue", fillValue); }
};

}  // namespace Talvo::Game
