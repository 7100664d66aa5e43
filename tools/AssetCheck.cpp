// The validator's run; the start-up half runs the game's own code, never a copy of its
// rules, so that data the validator passes also starts.
#include "tools/AssetCheck.h"

#include <memory>
#include <set>

#include "core/EventBus/EventBus.h"
#include "core/ModuleManagement/Bootstrapper.h"
#include "core/Utility/BuildSceneList.h"
#include "core/Utility/BuiltInResources.h"
#include "levels/Events/LevelLoadCompletedEvent.h"
#include "platform/app/Log.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/engine/Runtime.h"
#include "platform/prefs/MemorySettingsStore.h"
#include "platform/prefs/Settings.h"
#include "tools/AssetTypes.h"

namespace Tools {
namespace {

void AddOnce(std::vector<std::string>& lines, std::set<std::string>& seen, std::string line) {
  if (seen.insert(line).second) lines.push_back(std::move(line));
}

// Game time the check waits for the first level: the splash takes a few seconds.
constexpr double kFirstLevelSeconds = 30;

struct FirstLevelWatch {
  void OnLoaded(Platform::Object*,
                const Talvo::Hestor::Common::LevelManagement::Events::LevelLoadCompletedEvent&) {
    loaded = true;
  }
  bool loaded = false;
};

// Plays the build list's scenes from the first, headless, until the first level has loaded
// and run its first frames, and reports the errors they log.
void CheckFirstLevel(Platform::Runtime& runtime, Platform::AssetDatabase& assets,
                     Platform::CapturingSink& capture, AssetCheckResult& result,
                     std::set<std::string>& seenErrors) {
  using namespace Platform;
  using LoadCompleted = Talvo::Hestor::Common::LevelManagement::Events::LevelLoadCompletedEvent;
  std::vector<SceneDefinition> scenes = assets.LoadBuildList();
  if (scenes.empty()) {
    std::string reason = "it lists no scene";
    for (const LoadError& e : assets.errors()) {
      if (e.file != "build.json") continue;
      reason = e.path.empty() ? e.reason : e.path + ": " + e.reason;
      break;
    }
    AddOnce(result.errors, seenErrors, "Failed to load the build list 'build.json': " + reason + ".");
    return;
  }
  capture.Clear();
  FirstLevelWatch watch;
  Talvo::Hestor::Common::EventBus::EventBus<LoadCompleted>::AddListener(
      {&watch, &FirstLevelWatch::OnLoaded});
  const size_t sceneCount = scenes.size();
  Talvo::Hestor::Common::Utility::BuildSceneList::Install(runtime.scenes(), std::move(scenes));
  runtime.scenes().LoadScene(0);
  // The splash plays for a few seconds; the level's first frames start its screens.
  const double limit = kFirstLevelSeconds;
  int framesAfterLoad = 0;
  while (runtime.time().unscaledTime < limit && framesAfterLoad < 10 && !runtime.hasQuit()) {
    runtime.TickFixed();
    if (watch.loaded) ++framesAfterLoad;
  }
  Talvo::Hestor::Common::EventBus::EventBus<LoadCompleted>::RemoveListener(
      {&watch, &FirstLevelWatch::OnLoaded});
  for (const LogEntry& entry : capture.Entries())
    if (entry.level == LogLevel::Error) AddOnce(result.errors, seenErrors, entry.message);
  // A build list of one scene plays that scene alone; with the game scene after it, the
  // game expects a level.
  if (!watch.loaded && sceneCount > 1) {
    AddOnce(result.errors, seenErrors,
            "Failed to start the game from 'build.json': no level had loaded after " +
                std::to_string(static_cast<int>(limit)) + " s of game time.");
  }
}

}  // namespace

AssetCheckResult CheckAssets(const std::filesystem::path& root) {
  using namespace Platform;
  AssetCheckResult result;
  std::set<std::string> seenErrors, seenWarnings;
  // What start-up logs is collected here; the load errors come from the database itself.
  auto capture = std::make_shared<CapturingSink>();
  Log::AddSink(capture);
  Settings::Install(std::make_unique<MemorySettingsStore>());
  {
    Runtime runtime;
    RegisterAssetTypes();
    AssetDatabase assets(root);
    // The checks across files look at everything before they report.
    assets.SetDeferredChecks(true);
    result.filesChecked = assets.CheckEverything();
    assets.ReportChecks();
    for (const LoadError& e : assets.errors()) AddOnce(result.errors, seenErrors, e.Message());
    for (const LoadError& w : assets.warnings())
      AddOnce(result.warnings, seenWarnings, WarningMessage(w));

    // Start-up looks up its resources there; say where, before what start-up says.
    std::error_code ec;
    if (!std::filesystem::is_directory(root / "resources", ec)) {
      AddOnce(result.errors, seenErrors,
              LoadError{"resources/", "",
                        "expected the folder of the built-in resources, found "
                        "nothing there"}
                  .Message());
    }
    // The game's start-up, as the game runs it before its first scene.
    capture->Clear();
    Talvo::Hestor::Common::ModuleManagement::Bootstrapper::RunStartupEntry(assets);
    for (const LogEntry& entry : capture->Entries()) {
      if (entry.level == LogLevel::Error) AddOnce(result.errors, seenErrors, entry.message);
    }
    // Then the game's first scenes, as far as its first level's first frames: what only
    // shows when they run (a button with no prices, say) stops a --strict run as surely.
    if (result.errors.empty() && std::filesystem::exists(root / "build.json", ec))
      CheckFirstLevel(runtime, assets, *capture, result, seenErrors);
    Talvo::Hestor::Common::Utility::BuiltInResources::Install(nullptr);
  }
  Log::RemoveSink(capture.get());
  return result;
}

}  // namespace Tools
