// Registration of the runner's components.
#include "game/runner/GameRunnerTypes.h"

#include "game/runner/BackAndForthMovement.h"
#include "game/runner/GroundCheck.h"
#include "game/runner/LevelStartOnPlay.h"
#include "game/runner/MoveForward.h"
#include "game/runner/Player.h"
#include "game/runner/PlayerCollisionHandler.h"
#include "game/runner/PracticeTarget.h"
#include "game/runner/TransformHorizontalTilter.h"
#include "game/runner/Treadmilll.h"
#include "platform/assets/TypeRegistry.h"

namespace Talvo::Game {

// Enters the runner's components into the asset type registry in a single call. A new runner
// component needs its own line here and its header above before the registry knows it.
void RegisterGameRunnerTypes() {
  using Platform::RegisterType;
  RegisterType<MoveForward>();
  RegisterType<Player>();
  RegisterType<PlayerCollisionHandler>();
  RegisterType<Treadmilll>();
  // GroundCheck is declared in the global namespace, unlike the other components in this list,
  // which live in Talvo::Game.
  RegisterType<::GroundCheck>();
  RegisterType<TransformHorizontalTilter>();
  RegisterType<BackAndForthMovement>();
  RegisterType<LevelStartOnPlay>();
  RegisterType<PracticeTarget>();
}

}  // namespace Talvo::Game
