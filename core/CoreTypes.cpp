// Registration of the core's types.
#include "core/CoreTypes.h"

#include "core/Configuration/StartupConfigurationPreset.h"
#include "core/Configuration/StartupConfigurator.h"
#include "core/EventBus/EventBusConfigModule.h"
#include "core/Input/Demo/RunnerController.h"
#include "core/Input/SinglePointerRunnerInputHandler.h"
#include "core/Menus/MenuManager.h"
#include "core/ModuleManagement/ModuleRegistry.h"
#include "core/SplashScreen/SplashScreenConfigModule.h"
#include "core/SplashScreen/SplashScreenController.h"
#include "core/StateMachine/StateMachine.h"
#include "core/Utility/DestroyOnInit.h"
#include "core/Utility/RotateAround.h"
#include "core/Utility/TriggerEventAdapter.h"
#include "platform/assets/TypeRegistry.h"

namespace Talvo::Hestor::Common {

// Hands the core's types to the platform's type registry in one flat list of calls, so a new core
// type that data files name needs its own line here and its header above.
void RegisterCoreTypes() {
  using Platform::RegisterType;
  RegisterType<ModuleManagement::ModuleRegistry>();
  RegisterType<EventBus::EventBusConfigModule>();
  RegisterType<Configuration::StartupConfigurationPreset>();
  RegisterType<Configuration::StartupConfigurator>();
  RegisterType<SplashScreen::SplashScreenConfigModule>();
  RegisterType<SplashScreen::SplashScreenController>();
  RegisterType<MenuManagement::MenuManager>();
  // The input types live in Talvo::Common. Inside this namespace a bare Common:: would find
  // Talvo::Hestor::Common first, so the path is written from the global namespace.
  RegisterType<::Talvo::Common::Input::SinglePointerRunnerInputHandler>();
  RegisterType<::Talvo::Common::Input::Demo::Drag::RunnerController>();
  RegisterType<::Talvo::Hestor::StateMachine::StateMachine>();
  RegisterType<Utility::DestroyOnInit>();
  // RotateAround is named without Utility::, unlike its neighbours, although its header lies in
  // the same folder.
  RegisterType<RotateAround>();
  RegisterType<Utility::TriggerEventAdapter>();
}

}  // namespace Talvo::Hestor::Common
