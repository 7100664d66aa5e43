// The game-flow types in the asset type registry.
#include "game/flow/FlowTypes.h"

#include "game/flow/CameraManager.h"
#include "game/flow/FollowPlayer.h"
#include "game/flow/EndingState.h"
#include "game/flow/GameplayState.h"
#include "game/flow/TutorialState.h"
#include "game/flow/LevelCompletedUI.h"
#include "game/flow/LevelShell.h"
#include "game/flow/LevelView.h"
#include "game/flow/AlwaysOpenMenu.h"
#include "game/flow/EndingMenu.h"
#include "game/flow/TutorialMenu.h"
#include "game/flow/States.h"
#include "platform/assets/TypeRegistry.h"

namespace Talvo::Game {

// Enters the states, menus, level components and camera components of the game flow in the asset
// type registry, with one call per type.
void RegisterFlowTypes() {
  using Platform::RegisterType;
  // The registry is searched by type name, as HitFeedback does to check its reactions, so a new
  // flow type that data should name needs a line here too.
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
}

}  // namespace Talvo::Game
