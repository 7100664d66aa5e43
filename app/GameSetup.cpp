// The set-up every host shares.
#include "app/GameSetup.h"

#include "core/ModuleManagement/Bootstrapper.h"
#include "core/Utility/BuildSceneList.h"
#include "platform/app/Log.h"
#include "platform/app/Random.h"
#include "platform/assets/CloneRemap.h"
#include "platform/prefs/Settings.h"
#include "tools/AssetTypes.h"
#if VR_HAS_DEVTOOLS
#include "devtools/DebugMenu/DebugMenuStartup.h"
#endif

namespace App {

bool SetUpGame(GameSetup& setup, std::optional<int32_t> seed,
               const std::filesystem::path& assetsRoot, std::string* error) {
  using namespace Platform;
  setup.seed = seed ? *seed : Random::InitStateFromClock();
  Random::InitState(setup.seed);
  // The built-in resources and module assets; they outlive the runtime that uses them.
  setup.assets = std::make_unique<AssetDatabase>(assetsRoot);
  setup.runtime = std::make_unique<Runtime>();
  Runtime& runtime = *setup.runtime;
  InstallCloneRemap(runtime);  // copies remap their references; the state hash sees fields
  // At exit (and whenever the host pauses) the store is made durable.
  runtime.quitting.Add([] { Settings::Current().Save(); });
  // Every type data files may name, then the framework's start-up entry: its modules come
  // to life before the first scene loads.
  Tools::RegisterAssetTypes();
  // A start-up file with errors stops the start: its load error is the one report.
  std::string startup =
      Talvo::Hestor::Common::ModuleManagement::Bootstrapper::RunStartupEntry(*setup.assets);
  if (!startup.empty()) {
    if (error) *error = std::move(startup);
    return false;
  }
  // The scenes by build index come from assets/build.json; a list with errors stops the
  // run (the errors themselves are logged by the load).
  setup.scenes = setup.assets->LoadBuildList();
  if (setup.scenes.empty()) {
    std::string reason = "it lists no scene";
    for (const LoadError& e : setup.assets->errors()) {
      if (e.file != "build.json") continue;
      reason = e.path.empty() ? e.reason : e.path + ": " + e.reason;
      break;
    }
    std::string message = "Failed to load the build list 'build.json': " + reason + ".";
    Log::Error(message);
    if (error) *error = std::move(message);
    return false;
  }
  return true;
}

void StartScenes(GameSetup& setup) {
  Platform::Runtime& runtime = *setup.runtime;
#if VR_HAS_DEVTOOLS
  // Development builds only: the debug menu's trigger, once the first scene has loaded.
  Talvo::Hestor::Common::Debugging::DebugMenuStartup::Install(runtime.scenes());
#endif
  Talvo::Hestor::Common::Utility::BuildSceneList::Install(runtime.scenes(),
                                                          std::move(setup.scenes));
  runtime.scenes().LoadScene(0);
}

}  // namespace App
