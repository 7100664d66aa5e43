// GameEndEvent: the level's play is over (the player touched the end wall).
#pragma once

#include "core/Utility/FormattedName.h"

namespace Talvo::Game {

struct GameEndEvent {
  HESTOR_FORMATTED_NAME(GameEndEvent)
};

}  // namespace Talvo::Game
