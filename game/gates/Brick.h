// Brick: the conveyor collectible that statues' bricks and towers' brick templates carry.
#pragma once

#include "game/gates/ConveyorCollectible.h"

namespace Talvo::Game {

class Brick : public ConveyorCollectible {
  PLATFORM_TYPE_NAME(Brick)
};

}  // namespace Talvo::Game
