// Registration of the developer tools' types.
#include "devtools/DevToolsTypes.h"

#include "devtools/CheatMenu/CheatCommandSender.h"
#include "devtools/CheatMenu/CheatCurrentLevelInfoHandler.h"
#include "devtools/CheatMenu/CheatMenu.h"
#include "devtools/CheatMenu/CheatMenuCreator.h"
#include "devtools/CheatTools/AddBlocker.h"
#include "devtools/CheatTools/CheatLevelLoader.h"
#include "devtools/CheatTools/EarnCoinCheat.h"
#include "devtools/CheatTools/FpsCounterMenu.h"
#include "devtools/CheatTools/GenericAdBlockerMenu.h"
#include "devtools/CheatTools/InterstitialAdBlocker.h"
#include "devtools/CheatTools/InterstitialAndRewardedAdBlocker.h"
#include "devtools/CheatTools/RewardedAdBlocker.h"
#include "devtools/CheatTools/Timekeeper.h"
#include "devtools/CheatTools/ToggleCheatButton.h"
#include "devtools/DebugMenu/DebugMenu.h"
#include "devtools/DebugMenu/DebugMenuSecretTrigger.h"
#include "devtools/DevMode/DevModeOpenButton.h"
#include "devtools/DevMode/DevModeOptions.h"
#include "devtools/DevMode/DevModeParamLineUI.h"
#include "devtools/GameParameters/GameParameterTable.h"
#include "devtools/GameParameters/GameParameterTableTest.h"
#include "platform/assets/TypeRegistry.h"

namespace Talvo::Hestor::Common::DevTools {

// Makes the developer tools' components known to the platform's type registry, one call per type.
// Each type is passed only as a template argument, so its header must be included above; a new
// component needs both the include and a line here. Event structs and the IRemoteConfig interface
// are not registered here.
void RegisterDevToolsTypes() {
  using Platform::RegisterType;
  RegisterType<GameParameters::GameParameterTable>();
  RegisterType<GameParameters::GameParameterTableTest>();
  RegisterType<DevMode::DevModeOptions>();
  // The line is registered apart from the panel because it is a component of its own, carried by
  // the template that DevModeOptions copies.
  RegisterType<DevMode::DevModeParamLineUI>();
  RegisterType<DevMode::DevModeOpenButton>();
  // This covers the framework's own menu only; a menu class that a game derives from it is a
  // different type and needs its own registration.
  RegisterType<Debugging::DebugMenu>();
  // Registered whatever VR_DEVELOPMENT_BUILD says: that macro controls whether DebugMenuStartup
  // creates a trigger, not whether the type is known.
  RegisterType<Debugging::DebugMenuSecretTrigger>();
  RegisterType<Cheats::CheatMenuCreator>();
  RegisterType<Cheats::CheatMenu>();
  RegisterType<Cheats::CheatCommandSender>();
  RegisterType<Cheats::CheatCurrentLevelInfoHandler>();
  RegisterType<Cheats::CheatLevelLoader>();
  RegisterType<Cheats::AddBlocker>();
  RegisterType<Cheats::InterstitialAdBlocker>();
  RegisterType<Cheats::RewardedAdBlocker>();
  RegisterType<Cheats::InterstitialAndRewardedAdBlocker>();
  RegisterType<Cheats::GenericAdBlockerMenu>();
  RegisterType<Cheats::ToggleCheatButton>();
  RegisterType<Cheats::Timekeeper>();
  RegisterType<Cheats::FpsCounterMenu>();
  RegisterType<Cheats::EarnCoinCheat>();
}

}  // namespace Talvo::Hestor::Common::DevTools
