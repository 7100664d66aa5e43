// FinishLineCrossedEvent: the player crossed a finish line.
#pragma once

#include "core/Utility/FormattedName.h"

namespace Talvo::Game {

struct FinishLineCrossedEvent {
  PLATFORM_TYPE_NAME(FinishLineCrossedEvent)
};

}  // namespace Talvo::Game
