// The targets in the asset type registry.
#include "game/targets/TargetsTypes.h"

#include "game/targets/BallCollectible.h"
#include "game/targets/Collectible.h"
#include "game/targets/FinishLine.h"
#include "game/targets/GameEndManager.h"
#include "game/targets/GameEndObject.h"
#include "game/targets/HitOnTimer.h"
#include "game/targets/HittableBall.h"
#include "game/targets/HittableObject.h"
#include "game/targets/Obstacle.h"
#include "game/targets/SoundManager.h"
#include "game/targets/Statue.h"
#include "game/targets/Tower.h"
#include "platform/assets/TypeRegistry.h"

namespace Talvo::Game {

// Registers the twelve component types of the targets with the asset type registry, one call per
// type. The shared effect helpers are free functions and so have no entry. A new target component
// that should be known to the registry needs its own line here along with its header.
void RegisterTargetsTypes() {
  Platform::RegisterType<Statue>();
  Platform::RegisterType<Tower>();
  Platform::RegisterType<Collectible>();
  Platform::RegisterType<Obstacle>();
  Platform::RegisterType<HittableObject>();
  // The leading colons are there because this class is declared outside Talvo::Game, unlike its
  // neighbours.
  Platform::RegisterType<::SoundManager>();
  Platform::RegisterType<GameEndManager>();
  Platform::RegisterType<GameEndObject>();
  Platform::RegisterType<FinishLine>();
  Platform::RegisterType<HitOnTimer>();
  Platform::RegisterType<HittableBall>();
  Platform::RegisterType<BallCollectible>();
}

}  // namespace Talvo::Game
