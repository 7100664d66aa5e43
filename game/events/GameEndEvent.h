// GameEndEvent: the level's play is over (the player touched the end wall).
#pragma once

#include "core/Utility/FormattedName.h"

namespace Talvo::Game {

struct GameEndEvent {
  PLATFORM_TYPE_NAME(GameEndEvent)
};

}  // namespace Talvo::Game
