// The flight of a brick knocked off a statue or tower: a copy of the brick jumps to the
// side of the track and, on landing, asks the conveyor belt to take it.
#pragma once

#include "platform/engine/SceneObject.h"

namespace Talvo::Game::FlyingBrick {

// Copies `brick` at the floor's position, turned like the floor but for a random yaw
// component, gives the copy a trigger box and a kinematic body, and jumps it to an
// absolute x in [-4.2, 1] (z within ±3 of the start, same height) over 0.7 s with the
// flash ease, jump power 5 or 6. The copy goes to the thrower's level
// (TargetEffects::LevelOf), so that it goes with the level. When the jump ends the copy's
// Brick asks the conveyor belts to take it. Returns the copy.
Platform::SceneObject& Send(const Platform::SceneObject& brick, const Platform::Transform& floor,
                            const Platform::SceneObject& thrower);

// The landing: the copy's conveyor collectible is asked to ride the belt. An error names
// the object when it has none.
void Land(Platform::SceneObject& copy);

}  // namespace Talvo::Game::FlyingBrick
