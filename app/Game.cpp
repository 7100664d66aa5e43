// One run of the game: seed, services, scenes, frame loop, summary line.
#include "app/Game.h"

#include "app/GameSetup.h"

#include <optional>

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
#if VR_HAS_HOST
#include <memory>
#include <vector>

#include "app/Autoplay.h"
#include "app/DemoScene.h"
#include "app/FrameTimes.h"
#include "app/InputScript.h"
#include "app/Monkey.h"
#include "app/ResidentMemory.h"
#include "app/StartupErrorScene.h"
#include "core/Utility/BuildSceneList.h"
#include "app/Replay.h"
#include "platform/host/WindowHost.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"
#endif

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

#if VR_HAS_HOST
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
      Log::Error(error);
      std::fprintf(stderr, "volleyrun: %s\n", error.c_str());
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
#endif

}  // namespace

int RunGame(const Options& options) {
  using namespace Platform;
  if (options.version) {
    std::printf("volleyrun %s\n", Application::version().c_str());
    return 0;
  }
  // A malformed input script stops the run before anything starts, like a bad flag.
  std::optional<InputScript> inputScript;
  if (options.inputPath) {
    std::string error;
    inputScript = LoadInputScript(*options.inputPath, &error);
    if (!inputScript) {
      std::fprintf(stderr, "volleyrun: %s\n", error.c_str());
      return 2;
    }
  }
#if VR_HAS_HOST
  // A recording from another build, or a malformed one, is refused before anything starts.
  std::optional<Recording> recording;
  if (options.replayPath) {
    std::string error;
    recording = LoadRecording(*options.replayPath, Application::version(), &error);
    if (!recording) {
      std::fprintf(stderr, "volleyrun: %s\n", error.c_str());
      return 2;
    }
  }
#endif
  if (!InstallSettings(options)) return 2;  // the store logged which file is in use
  // The game's data from the working folder, or else from this build's source tree.
  const std::filesystem::path assetsRoot =
      std::filesystem::is_directory("assets") ? "assets" : VR_SOURCE_ASSETS_DIR;
  GameSetup setup;
  std::string setupError;
  std::optional<int32_t> seedOption = options.seed;
#if VR_HAS_HOST
  if (recording) seedOption = recording->seed;  // the recorded run's seed, whatever --seed says
#endif
  if (!SetUpGame(setup, seedOption, assetsRoot, &setupError)) {
    // Logged already; a window shows it too, until it is closed.
#if VR_HAS_HOST
    if (!options.headless && setup.runtime) ShowStartupError(setup, options, setupError);
#endif
    return 1;
  }
  const int32_t seed = setup.seed;
  AssetDatabase& assets = *setup.assets;
  Runtime& runtime = *setup.runtime;
  std::vector<SceneDefinition>& scenes = setup.scenes;

#if VR_HAS_HOST
  // --demo plays the engine demo alone, built in code.
  if (options.demo) scenes = {{kDemoScenePath, BuildDemoScene}};
#endif
  // --scene plays a scene file in place of scene 1; one that does not load ends the run.
  if (options.scenePath) {
    std::string error;
    std::optional<std::string> path =
        SceneAssetPath(*options.scenePath, assetsRoot, assets, &error);
    if (!path) {
      std::fprintf(stderr, "volleyrun: %s\n", error.c_str());
      return 2;
    }
    if (scenes.size() < 2) scenes.resize(2);
    scenes[1] = {*path, [&assets, scenePath = *path](Scene& scene) {
                   if (!assets.BuildScene(scenePath, scene)) {
                     throw std::runtime_error("the scene did not load");
                   }
                 }};
  }
  StartScenes(setup);
  // A scene of the build list that does not load stops the game where it stands: its
  // error is logged; a window shows it in place of the scene, a headless run ends.
  std::optional<std::string> sceneFailure;
  runtime.scenes().loadFailed = [&runtime, &sceneFailure, headless = options.headless](
                                    int buildIndex, const std::string& reason) {
    if (sceneFailure) return;
    sceneFailure = reason;
#if VR_HAS_HOST
    if (!headless) {
      runtime.scenes().ReplaceBuildListEntry(
          buildIndex, {kStartupErrorScenePath,
                       [reason](Scene& scene) { BuildStartupErrorScene(scene, reason); }});
      runtime.scenes().LoadScene(buildIndex);
      return;
    }
#else
    (void)buildIndex;
    (void)headless;
#endif
    runtime.Quit();
  };
  Options runOptions = options;
#if VR_HAS_HOST
  // Made before the event system so that it runs first in the input phase.
  std::optional<InputScriptPlayer> scriptPlayer;
  if (inputScript) scriptPlayer.emplace(runtime, std::move(*inputScript));
  std::optional<AutoplayBot> autoplay;
  if (options.autoplay) autoplay.emplace(runtime, options.levels, options.autoplaySteers);
  std::optional<ReplayPlayer> replayPlayer;
  std::unique_ptr<Monkey> monkey;
  if (recording) replayPlayer.emplace(runtime, std::move(*recording));
  EventSystem events(runtime);
  std::unique_ptr<WindowHost> host;
  if (options.headless)
    Screen::SetSize(options.width, options.height);  // the window host sets it otherwise
  if (replayPlayer && options.headless)
    Screen::SetSize(replayPlayer->recording().width, replayPlayer->recording().height);
  // The recording sees every event where it enters the event system, whatever queued it.
  std::unique_ptr<InputRecorder> recorder;
  if (options.recordPath) {
    std::string error;
    recorder = InputRecorder::Open(*options.recordPath, Application::version(), seed,
                                   Screen::width(), Screen::height(), &error);
    if (!recorder) {
      std::fprintf(stderr, "volleyrun: %s\n", error.c_str());
      return 1;
    }
    recorder->Attach(events, runtime);
  }
  if (options.monkeySeed) monkey = std::make_unique<Monkey>(runtime, events, *options.monkeySeed);
  // A replay stops where its recording ended, unless told otherwise.
  if (replayPlayer && !options.frames && !options.seconds && replayPlayer->recording().end)
    runOptions.frames = replayPlayer->recording().end->first;
  if (!options.headless) {
    host = OpenWindow(runOptions, runtime, events);
    if (!host) return 1;
  }
#else
  if (!options.headless) Log::Info("No window host in this build yet; running headless.");
#endif
  bool screenshotSaved = true;  // false fails the run
#if VR_HAS_HOST
  if (host) {
    screenshotSaved = RunInWindow(*host, runOptions);  // the window host runs the frames
  } else
#endif
  {
    // One fixed frame, with the state hash printed every --hash-every frames, recorded
    // (every frame unless --hash-every says otherwise) or checked against a recording.
    bool diverged = false;
    // --report: the resident memory when the autoplay bot has claimed level 1, 50, 100, ...
    // and, for the summary, at level 50 and at the last level, with the wall time taken.
    size_t reportedLevels = 0;
#if VR_HAS_HOST
    std::optional<double> rssAt50, rssAtLast;
    const auto wallStart = std::chrono::steady_clock::now();
#endif
    auto tick = [&] {
      runtime.TickFixed();
      const uint64_t frame = runtime.time().frameCount;
      const bool due = options.hashEvery && frame % *options.hashEvery == 0;
#if VR_HAS_HOST
      if (recorder && (!options.hashEvery || due)) recorder->Hash(frame, runtime.StateHash());
      std::string error;
      if (replayPlayer && !replayPlayer->CheckHash(frame, runtime.StateHash(), &error)) {
        Log::Error(error);
        diverged = true;
      }
#endif
      if (due) std::printf("frame %" PRIu64 " hash %016" PRIx64 "\n", frame, runtime.StateHash());
#if VR_HAS_HOST
      if (options.report && autoplay && autoplay->levels().size() != reportedLevels) {
        reportedLevels = autoplay->levels().size();
        const std::optional<double> rss = ResidentMegabytes();
        if (reportedLevels == 50) rssAt50 = rss;
        rssAtLast = rss;
        // The wall time too: levels that take longer and longer to play are a leak's sign.
        if (rss && (reportedLevels == 1 || reportedLevels % 50 == 0))
          std::printf(
              "memory: level %zu, %.1f MB resident, %.1f s of game time, %.1f s of wall time\n",
              reportedLevels, *rss, runtime.time().unscaledTime,
              std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count());
      }
#endif
    };
    if (runOptions.frames) {
      for (uint64_t i = 0; i < *runOptions.frames && !runtime.hasQuit() && !diverged; ++i) tick();
    } else if (runOptions.seconds) {
      const double target = runtime.time().unscaledTime + *runOptions.seconds - 1e-9;
      while (runtime.time().unscaledTime < target && !runtime.hasQuit() && !diverged) tick();
    } else {
      while (!runtime.hasQuit() && !diverged) tick();
    }
    if (diverged) screenshotSaved = false;  // the run fails
#if VR_HAS_HOST
    if (options.report && autoplay) {
      const double wall =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
      std::printf("soak: %zu levels in %.1f s, %.1f levels/s", reportedLevels, wall,
                  wall > 0 ? static_cast<double>(reportedLevels) / wall : 0.0);
      if (rssAt50 && rssAtLast && reportedLevels > 50)
        std::printf(", %.1f MB resident at level 50, %.1f MB at level %zu (%+.1f %%)", *rssAt50,
                    *rssAtLast, reportedLevels, 100 * (*rssAtLast - *rssAt50) / *rssAt50);
      else if (rssAtLast)
        std::printf(", %.1f MB resident at level %zu", *rssAtLast, reportedLevels);
      std::printf("\n");
    }
#endif
  }
  runtime.Quit();
  bool autoplayFailed = false, autoplayStalled = false;
#if VR_HAS_HOST
  if (autoplay) {
    std::fputs(autoplay->Report().c_str(), stdout);
    autoplayFailed = !autoplay->succeeded();
    autoplayStalled = autoplay->stalled();
  }
  if (recorder) {
    std::string error;
    if (!recorder->End(runtime.time().frameCount, runtime.StateHash(), &error)) {
      Log::Error(error);
      screenshotSaved = false;
    }
  }
#endif

  const TimeState& t = runtime.time();
#if VR_HAS_HOST
  if (monkey) {
    std::printf("monkey: %.1f game seconds, %" PRIu64 " events sent, %" PRIu64 " pauses, %" PRIu64
                " taps on START or Claim, %" PRIu64 " levels loaded, at most %.1f s in one level, %" PRIu64
                " errors expected from its own taps, %" PRIu64 " other errors\n",
                t.unscaledTime, monkey->eventsSent(), monkey->pauses(), monkey->restartTaps(),
                monkey->levelsLoaded(), monkey->longestInOneLevel(), monkey->expectedErrors(),
                Log::Count(LogLevel::Error) - monkey->expectedErrors());
  }
#endif
  uint64_t warnings = Log::Count(LogLevel::Warning), errors = Log::Count(LogLevel::Error);
  uint64_t expectedErrors = 0;  // what the monkey's own taps cause, reported in its line
#if VR_HAS_HOST
  if (monkey) expectedErrors = monkey->expectedErrors();
#endif
  const char* mode = options.headless ? "headless" : options.offscreen ? "offscreen" : "window";
  std::printf("volleyrun %s %s: %" PRIu64 " frames, %.3f s, seed %" PRId32 ", %" PRIu64
              " warnings, %" PRIu64 " errors, hash %016" PRIx64 "\n",
              Application::version().c_str(), mode, t.frameCount, t.unscaledTime, seed, warnings,
              errors, runtime.StateHash());
  runtime.scenes().loadFailed = nullptr;
  if (!screenshotSaved || sceneFailure || autoplayStalled) return 1;
  return options.strict && (errors > expectedErrors || autoplayFailed) ? 1 : 0;
}

}  // namespace App
