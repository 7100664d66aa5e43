// The types data files may name.
#include "Flow.h"
#include "Stack.h"
#include "Game.h"
#include "core/CoreTypes.h"
#include "devtools/DevToolsTypes.h"
#include "levels/LevelManagementTypes.h"
#include "ops/OpsTypes.h"
#include "platform/anim/AnimTypes.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/audio/AudioTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "tweening/TweeningTypes.h"
#include "upgrades/UpgradeSystemTypes.h"

namespace Stacker {

// Fills the type registry in two groups, the shared libraries' types through their own register
// functions and then the game's menus, components and flow states one by one. It has to run before
// data files are loaded, as the data test does by calling it ahead of opening the asset database.
void RegisterTypes() {
  // The engine's and the framework's, lowest layer first.
  Platform::RegisterPhysicsTypes();
  Platform::RegisterUiTypes();
  Platform::RegisterRenderTypes();
  Platform::RegisterAudioTypes();
  Platform::RegisterAnimTypes();
  Talvo::Hestor::Common::RegisterCoreTypes();
  Talvo::Hestor::Common::LevelManagement::RegisterLevelManagementTypes();
  Talvo::Hestor::Common::Snapshotting::RegisterTweeningTypes();
  Talvo::Hestor::Common::Ops::RegisterOpsTypes();
  Talvo::Hestor::UpgradeSystem::RegisterUpgradeSystemTypes();
  Talvo::Hestor::Common::DevTools::RegisterDevToolsTypes();
  // The game's.
  using Platform::RegisterType;
  // A new game type that a data file names needs its own line in this group, since nothing here
  // finds types by itself.
  RegisterType<TutorialMenu>();
  RegisterType<GameplayMenu>();
  RegisterType<EndingMenu>();
  RegisterType<StackGoal>();
  RegisterType<LevelRules>();
  RegisterType<LevelFlow>();
  RegisterType<TutorialState>();
  RegisterType<GameplayState>();
  RegisterType<EndingState>();
}

}  // namespace Stacker
