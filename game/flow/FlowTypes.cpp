// The game-flow types in the asset type registry.
#include "game/flow/FlowTypes.h"

#include "game/flow/CameraManager.h"
#include "game/flow/FollowPlayer.h"
#include "game/flow/GameEndAfterSeconds.h"
#include "game/flow/GameStates.h"
#include "game/flow/LevelCompletedUI.h"
#include "game/flow/LevelShell.h"
#include "game/flow/LevelView.h"
#include "game/flow/Menus.h"
#include "game/flow/States.h"
#include "platform/assets/TypeRegistry.h"

namespace Talvo::Game {

void RegisterFlowTypes() {
  using Platform::RegisterType;
  RegisterType<States>();
  RegisterType<TutorialState>();
  RegisterType<GameplayState>();
  RegisterType<EndingState>();
  RegisterType<TutorialMenu>();
  RegisterType<AlwaysOpenMenu>();
  RegisterType<EndingMenu>();
  RegisterType<LevelView>();
  RegisterType<LevelShell>();
  RegisterType<LevelCompletedUI>();
  RegisterType<CameraManager>();
  RegisterType<FollowPlayer>();
  RegisterType<GameEndAfterSeconds>();
}

}  // namespace Talvo::Game
