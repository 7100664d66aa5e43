// One run of the game: seed, services, scenes, frame loop, summary line.
#include "app/Game.h"

#include "app/GameSetup.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/app/Random.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/engine/Runtime.h"
#include "platform/prefs/DefaultSettingsPath.h"
#include "platform/prefs/Settings.h"
#include "platform/prefs/SqliteSettingsStore.h"
#include <memory>
#include <vector>

#include "app/DemoScene.h"
#include "app/FrameTimes.h"
#include "app/RunDriver.h"
#include "app/StartupErrorScene.h"
#include "core/Utility/BuildSceneList.h"
#include "platform/host/WindowHost.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"

namespace App {
namespace {

// Opens the settings file (a damaged one is moved aside by the store itself); when no
// file can be had at all the run goes on with a memory store and says so. False when
// another copy of the game holds the file: the run stops rather than write over it.
bool InstallSettings(const Options& options) {
  using namespace Platform;
  std::string path = options.settingsPath ? *options.settingsPath : DefaultSettingsPath();
  SqliteSettingsStore::OpenFailure failure{};
  auto store = SqliteSettingsStore::Open(path, &failure);
  if (failure == SqliteSettingsStore::OpenFailure::kInUse) return false;
  if (!store) {
    Log::Warning("Settings are kept in memory for this run only; nothing will be saved.");
  }
  Settings::Install(std::move(store));
  return true;
}

// The asset path of a --scene argument (a file under the assets folder, given from the
// working folder or relative to the assets folder), checked by loading it once; none, with
// the reason in `error`, when it is outside the folder or does not load.
std::optional<std::string> SceneAssetPath(const std::string& argument,
                                          const std::filesystem::path& assetsRoot,
                                          Platform::AssetDatabase& assets, std::string* error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string path = argument;
  if (fs::is_regular_file(argument, ec)) {
    const fs::path root = fs::weakly_canonical(assetsRoot, ec);
    const fs::path file = fs::weakly_canonical(argument, ec);
    const fs::path relative = file.lexically_relative(root);
    if (relative.empty() || *relative.begin() == "..") {
      *error = "Failed to load the scene '" + argument + "': it lies outside the assets folder '" +
               root.string() + "'.";
      return std::nullopt;
    }
    path = relative.generic_string();
  }
  if (!assets.Check(path)) {
    const auto& errors = assets.errors();
    *error = "Failed to load the scene '" + argument +
             "': " + (errors.empty() ? std::string("it has errors") : errors.back().Message()) +
             (errors.size() > 1 ? " (see the log for every error)" : "");
    return std::nullopt;
  }
  return path;
}

// Opens the window (or the off-screen context) for a run that is not headless; null,
// with the reason printed, when there is none to be had.
std::unique_ptr<Platform::WindowHost> OpenWindow(const Options& options, Platform::Runtime& runtime,
                                                 Platform::EventSystem& events) {
  using namespace Platform;
  WindowOptions window;
  window.width = options.width;
  window.height = options.height;
  window.offscreen = options.offscreen;
  window.dpi = options.dpi;
  window.fps = options.fps;
  std::string error;
  auto host = WindowHost::Open(runtime, &events, window, &error);
  if (!host) {
    std::fprintf(stderr, "volleyrun: %s\n", error.c_str());
    return nullptr;
  }
  host->SetSaveCallback([] { Settings::Current().Save(); });
  if (options.screenshotEvery) {
    std::error_code ec;
    std::filesystem::create_directories(*options.outDir, ec);
    if (ec) {
      std::fprintf(stderr, "volleyrun: Failed to create the screenshot folder '%s': %s.\n",
                   options.outDir->c_str(), ec.message().c_str());
      return nullptr;
    }
    host->SetPeriodicScreenshots(*options.screenshotEvery, *options.outDir);
  }
  return host;
}

// The frame loop in the window, then the start-up figure and the final screenshot; false
// when the screenshot asked for could not be saved.
bool RunInWindow(Platform::WindowHost& host, const Options& options) {
  using namespace Platform;
  FrameTimes presented;
  host.SetPresentedCallback([&presented](double seconds) { presented.Add(seconds); });
  host.Run({options.frames, options.seconds});
  host.SetPresentedCallback(nullptr);
  std::fputs(PresentedFramesReport(presented).c_str(), stdout);
  char line[160];
  std::snprintf(
      line, sizeof(line),
      "First frame presented %.1f ms after start; SDL's window and GL context took %.1f ms.",
      host.firstPresentMs(), host.sdlStartupMs());
  Log::Info(line);
  if (options.screenshotPath) {
    std::string error;
    if (host.SaveScreenshot(*options.screenshotPath, &error)) {
      Log::Info("Saved the screenshot '" + *options.screenshotPath + "'.");
    } else {
      Log::Error(error);  // once: the log is on standard error
      return false;
    }
  }
  return true;
}

// The start-up error screen in the window (or off-screen), for as long as the run lasts.
void ShowStartupError(GameSetup& setup, const Options& options, const std::string& reason) {
  using namespace Platform;
  Runtime& runtime = *setup.runtime;
  Talvo::Hestor::Common::Utility::BuildSceneList::Install(
      runtime.scenes(), {{kStartupErrorScenePath, [reason](Scene& scene) {
                            BuildStartupErrorScene(scene, reason);
                          }}});
  runtime.scenes().LoadScene(0);
  EventSystem events(runtime);
  if (auto host = OpenWindow(options, runtime, events)) RunInWindow(*host, options);
}

// While it lives, a scene of the build list that does not load stops the game where it
// stands: its error is logged; a window shows it in place of the scene, a headless run ends.
class SceneFailureWatch {
 public:
  SceneFailureWatch(Platform::Runtime& runtime, bool headless) : runtime_(runtime) {
    runtime.scenes().loadFailed = [this, headless](int buildIndex, const std::string& reason) {
      if (failed_) return;
      failed_ = true;
      if (!headless) {
        runtime_.scenes().ReplaceBuildListEntry(
            buildIndex, {kStartupErrorScenePath,
                         [reason](Platform::Scene& scene) { BuildStartupErrorScene(scene, reason); }});
        runtime_.scenes().LoadScene(buildIndex);
        return;
      }
      runtime_.Quit();
    };
  }
  ~SceneFailureWatch() { runtime_.scenes().loadFailed = nullptr; }
  SceneFailureWatch(const SceneFailureWatch&) = delete;
  SceneFailureWatch& operator=(const SceneFailureWatch&) = delete;
  bool failed() const { return failed_; }

 private:
  Platform::Runtime& runtime_;
  bool failed_ = false;
};

// Prints a run-stopping error and gives the exit status to return.
int Fail(const std::string& error, int status) {
  std::fprintf(stderr, "volleyrun: %s\n", error.c_str());
  return status;
}

// --demo plays the engine demo alone, built in code; --scene plays a scene file in place of
// scene 1. False, with the reason in `error`, when the scene does not load.
bool ChooseScenes(const Options& options, const std::filesystem::path& assetsRoot,
                  GameSetup& setup, std::string* error) {
  using namespace Platform;
  std::vector<SceneDefinition>& scenes = setup.scenes;
  if (options.demo) scenes = {{kDemoScenePath, BuildDemoScene}};
  if (!options.scenePath) return true;
  AssetDatabase& assets = *setup.assets;
  std::optional<std::string> path = SceneAssetPath(*options.scenePath, assetsRoot, assets, error);
  if (!path) return false;
  if (scenes.size() < 2) scenes.resize(2);
  scenes[1] = {*path, [&assets, scenePath = *path](Scene& scene) {
                 if (!assets.BuildScene(scenePath, scene)) {
                   throw std::runtime_error("the scene did not load");
                 }
               }};
  return true;
}

// The frame loop of a run without a window: one fixed step a frame, the state hash printed
// every --hash-every frames, then the drivers' look at the frame. False when a driver
// stopped the run (a replay that diverged).
bool RunHeadless(RunContext& run, const std::vector<std::unique_ptr<RunDriver>>& drivers) {
  Platform::Runtime& runtime = run.runtime;
  bool stopped = false;
  auto tick = [&] {
    runtime.TickFixed();
    const uint64_t frame = runtime.time().frameCount;
    if (run.options.hashEvery && frame % *run.options.hashEvery == 0)
      std::printf("frame %" PRIu64 " hash %016" PRIx64 "\n", frame, runtime.StateHash());
    for (const auto& driver : drivers)
      if (!driver->AfterFrame(run)) stopped = true;
  };
  if (run.run.frames) {
    for (uint64_t i = 0; i < *run.run.frames && !runtime.hasQuit() && !stopped; ++i) tick();
  } else if (run.run.seconds) {
    const double target = runtime.time().unscaledTime + *run.run.seconds - 1e-9;
    while (runtime.time().unscaledTime < target && !runtime.hasQuit() && !stopped) tick();
  } else {
    while (!runtime.hasQuit() && !stopped) tick();
  }
  for (const auto& driver : drivers) driver->LoopEnded(run);
  return !stopped;
}

// The run's last line, and its exit status.
int Summarize(const Options& options, Platform::Runtime& runtime, int32_t seed,
              const RunVerdict& verdict) {
  using namespace Platform;
  const TimeState& t = runtime.time();
  uint64_t warnings = Log::Count(LogLevel::Warning), errors = Log::Count(LogLevel::Error);
  const char* mode = options.headless ? "headless" : options.offscreen ? "offscreen" : "window";
  std::printf("volleyrun %s %s: %" PRIu64 " frames, %.3f s, seed %" PRId32 ", %" PRIu64
              " warnings, %" PRIu64 " errors, hash %016" PRIx64 "\n",
              Application::version().c_str(), mode, t.frameCount, t.unscaledTime, seed, warnings,
              errors, runtime.StateHash());
  if (verdict.failed) return 1;
  return options.strict && (errors > verdict.expectedErrors || verdict.failedIfStrict) ? 1 : 0;
}

}  // namespace

int RunGame(const Options& options) {
  using namespace Platform;
  if (options.version) {
    std::printf("volleyrun %s\n", Application::version().c_str());
    return 0;
  }
  // Before the drivers, so that they go first: before the runtime and the modules they
  // subscribe to, and before the event system they may observe (the recorder).
  GameSetup setup;
  std::optional<EventSystem> events;  // made once the drivers' input sources are
  // A driver's malformed input (a script, a recording) stops the run before anything
  // starts, like a bad flag.
  std::vector<std::unique_ptr<RunDriver>> drivers;
  std::string error;
  if (!MakeRunDrivers(options, drivers, &error)) return Fail(error, 2);
  if (!InstallSettings(options)) return 2;  // the store logged which file is in use
  // The game's data from the working folder, or else from this build's source tree.
  const std::filesystem::path assetsRoot =
      std::filesystem::is_directory("assets") ? "assets" : VR_SOURCE_ASSETS_DIR;
  std::optional<int32_t> seed = options.seed;
  for (const auto& driver : drivers)
    if (driver->seed()) seed = driver->seed();  // a recorded run's seed, whatever --seed says
  if (!SetUpGame(setup, seed, assetsRoot, &error)) {
    // Logged already; a window shows it too, until it is closed.
    if (!options.headless && setup.runtime) ShowStartupError(setup, options, error);
    return 1;
  }
  if (!ChooseScenes(options, assetsRoot, setup, &error)) return Fail(error, 2);
  StartScenes(setup);
  Runtime& runtime = *setup.runtime;
  const SceneFailureWatch sceneFailure(runtime, options.headless);
  Options runOptions = options;
  RunContext run{options, runOptions, *setup.assets, assetsRoot, runtime, nullptr, setup.seed};
  for (const auto& driver : drivers) driver->BeforeEvents(run);
  events.emplace(runtime);
  run.events = &*events;
  if (options.headless)
    Screen::SetSize(options.width, options.height);  // the window host sets it otherwise
  for (const auto& driver : drivers)
    if (!driver->AfterEvents(run, &error)) return Fail(error, 1);
  std::unique_ptr<WindowHost> host;
  if (!options.headless) {
    host = OpenWindow(runOptions, runtime, *events);
    if (!host) return 1;
  }
  RunVerdict verdict;
  // The window host runs the frames itself.
  const bool ran = host ? RunInWindow(*host, runOptions) : RunHeadless(run, drivers);
  if (!ran) verdict.failed = true;
  if (sceneFailure.failed()) verdict.failed = true;
  runtime.Quit();
  for (const auto& driver : drivers) driver->Finish(run, verdict);
  return Summarize(options, runtime, setup.seed, verdict);
}

}  // namespace App
