// FinishLineCrossedEvent: the player crossed a finish line.
#pragma once

#include "core/Utility/FormattedName.h"

namespace Talvo::Game {

struct FinishLineCrossedEvent {
  HESTOR_FORMATTED_NAME(FinishLineCrossedEvent)
};

}  // namespace Talvo::Game
