// How a landed brick reaches the conveyor: the first component of the brick that offers
// the bindable method "CollectByConveyor" (the conveyor collectible) is asked to ride.
// Going through the component's method list keeps the targets free of the conveyor's
// types.
#pragma once

#include "platform/engine/SceneObject.h"

namespace Talvo::Game::ConveyorHandOff {

// False when no component of `brick` offers the method.
bool Collect(Platform::SceneObject& brick);

}  // namespace Talvo::Game::ConveyorHandOff
