// One run of the game: seed, services, scenes, frame loop, summary line.
#include "app/Game.h"

#include <cinttypes>
#include <cstdio>

#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/app/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/prefs/DefaultSettingsPath.h"
#include "platform/prefs/Settings.h"
#include "platform/prefs/SqliteSettingsStore.h"

namespace App {
namespace {

// Opens the settings file (a damaged one is moved aside by the store itself); when no
// file can be had at all the run goes on with a memory store and says so.
void InstallSettings(const Options& options) {
  using namespace Platform;
  std::string path = options.settingsPath ? *options.settingsPath : DefaultSettingsPath();
  auto store = SqliteSettingsStore::Open(path);
  if (!store) {
    Log::Warning("Settings are kept in memory for this run only; nothing will be saved.");
  }
  Settings::Install(std::move(store));
}

}  // namespace

int RunGame(const Options& options) {
  using namespace Platform;
  if (options.version) {
    std::printf("volleyrun %s\n", Application::version().c_str());
    return 0;
  }
  int32_t seed = options.seed ? *options.seed : Random::InitStateFromClock();
  Random::InitState(seed);

  InstallSettings(options);
  Runtime runtime;
  // At exit (and whenever the host pauses) the store is made durable.
  runtime.quitting.Add([] { Settings::Current().Save(); });
  runtime.scenes().SetBuildList({{"scenes/empty.scene.json", nullptr}});
  runtime.scenes().LoadScene(0);

  if (!options.headless) Log::Info("No window host in this build yet; running headless.");
  if (options.frames) {
    runtime.RunFrames(*options.frames);
  } else if (options.seconds) {
    runtime.RunFor(*options.seconds);
  } else {
    while (!runtime.hasQuit()) runtime.TickFixed();
  }
  runtime.Quit();

  const TimeState& t = runtime.time();
  uint64_t warnings = Log::Count(LogLevel::Warning), errors = Log::Count(LogLevel::Error);
  std::printf("volleyrun %s headless: %" PRIu64 " frames, %.3f s, seed %" PRId32 ", %" PRIu64
              " warnings, %" PRIu64 " errors\n",
              Application::version().c_str(), t.frameCount, t.unscaledTime, seed, warnings, errors);
  return options.strict && errors > 0 ? 1 : 0;
}

}  // namespace App
