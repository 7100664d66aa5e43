// Registers the track's targets and pick-ups by the names data files use.
#pragma once

namespace Talvo::Game {

// "Statue", "Tower", "HittableBall", "Collectible", "BallCollectible", "Obstacle",
// "HittableObject", "SoundManager", "GameEndManager", "GameEndObject", "FinishLine" and the test tracks' "HitOnTimer".
// Calling it again is harmless.
void RegisterTargetsTypes();

}  // namespace Talvo::Game
