// One run of the game.
#include "Game.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "Autoplay.h"
#include "core/ModuleManagement/Bootstrapper.h"
#include "core/Utility/BuildSceneList.h"
#include "devtools/DebugMenu/DebugMenuStartup.h"
#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/app/Random.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/CloneRemap.h"
#include "platform/engine/Runtime.h"
#include "platform/host/WindowHost.h"
#include "platform/prefs/MemorySettingsStore.h"
#include "platform/prefs/Settings.h"
#include "platform/prefs/SqliteSettingsStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"

#ifndef STACKER_ASSETS_DIR
// Turns the command line into Options and plays one run from them. RunGame sets up in a fixed
// order: settings and random seed, then assets and runtime, types, startup modules, the build list
// and the first scene, and last the bot and the event system. The run is then driven either by a
// plain loop of fixed ticks (headless) or by a window host. At the end the runtime quits, the
// totals are printed and the exit status is worked out.
#define STACKER_ASSETS_DIR "assets"
#endif

namespace Stacker {
namespace {

constexpr const char* kName = "stacker";
// Also the screen size of a headless run, so layout and tap positions are worked out for the same
// area as in the window.
constexpr int kWidth = 540, kHeight = 960;

// $XDG_DATA_HOME/stacker/settings.sqlite, else ~/.local/share/stacker/settings.sqlite.
std::string DefaultSettingsPath() {
  namespace fs = std::filesystem;
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // An empty or relative XDG_DATA_HOME counts as unset: with the value "data" and a HOME of
  // /home/me the base is /home/me/.local/share. Without a usable HOME the file goes below the
  // working directory.
  fs::path base = data && *data && fs::path(data).is_absolute() ? fs::path(data)
                  : home && *home                               ? fs::path(home) / ".local/share"
                                                                : fs::path(".");
  return (base / kName / "settings.sqlite").string();
}

// Leaves a store installed in every case. An empty path asks for the memory store and gets it
// without a warning; a database that does not open falls back to it with one.
void InstallSettings(const Options& options) {
  using namespace Platform;
  const std::string path = options.settingsPath ? *options.settingsPath : DefaultSettingsPath();
  std::unique_ptr<SettingsStore> store;
  if (!path.empty()) {
    std::error_code ec;
    // The error code is ignored on purpose of the next step: a directory that could not be made
    // shows up as a failed Open.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    store = SqliteSettingsStore::Open(path);
    if (!store) Log::Warning("Settings are kept in memory for this run only; nothing will be saved.");
  }
  if (!store) store = std::make_unique<MemorySettingsStore>();
  Settings::Install(std::move(store));
}

template <class T>
bool ParseNumber(const std::string& text, T* out) {
  char* end = nullptr;
  if constexpr (std::is_floating_point_v<T>) {
    *out = static_cast<T>(std::strtod(text.c_str(), &end));
  } else {
    *out = static_cast<T>(std::strtoll(text.c_str(), &end, 10));
  }
  // The whole text has to be used up: "12x" stops at the x and fails, as does "1.5" read as an
  // integer. Empty text needs its own test, because there the end pointer already stands on the
  // terminator.
  return !text.empty() && end && *end == '\0';
}

}  // namespace

std::string UsageText() {
  return std::string("usage: ") + kName +
         " [--headless | --offscreen] [--frames N | --seconds S] [--seed N] [--settings PATH]\n"
         "       [--assets DIR] [--screenshot PATH.png] [--autoplay [--levels N]] [--strict]\n";
}

// On failure returns nothing and puts the reason in *error, so error must not be null. A repeated
// option keeps its last value.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // Moves i on to the value, so the loop continues behind it. The next argument is taken
    // whatever it looks like: "--assets --strict" names a directory called --strict.
    auto value = [&](std::string* out) {
      if (i + 1 >= args.size()) {
        *error = "Failed to read '" + flag + "': it needs a value.";
        return false;
      }
      *out = args[++i];
      return true;
    };
    auto number = [&](auto* out) {
      std::string text;
      if (!value(&text)) return false;
      if (!ParseNumber(text, out) || *out < 0) {
        *error = "Failed to read '" + flag + "': '" + text + "' is not a number of 0 or more.";
        return false;
      }
      return true;
    };
    std::string text;
    if (flag == "--headless") o.headless = true;
    else if (flag == "--offscreen") o.offscreen = true;
    else if (flag == "--autoplay") o.autoplay = true;
    else if (flag == "--strict") o.strict = true;
    else if (flag == "--help" || flag == "-h") o.help = true;
    else if (flag == "--frames") { uint64_t n = 0; if (!number(&n)) return std::nullopt; o.frames = n; }
    else if (flag == "--seconds") { double s = 0; if (!number(&s)) return std::nullopt; o.seconds = s; }
    else if (flag == "--seed") { int32_t n = 0; if (!number(&n)) return std::nullopt; o.seed = n; }
    else if (flag == "--levels") { if (!number(&o.levels)) return std::nullopt; }
    else if (flag == "--settings") { if (!value(&text)) return std::nullopt; o.settingsPath = text; }
    else if (flag == "--assets") { if (!value(&text)) return std::nullopt; o.assetsPath = text; }
    else if (flag == "--screenshot") { if (!value(&text)) return std::nullopt; o.screenshotPath = text; }
    else {
      *error = "Failed to read the command line: '" + flag + "' is not an option.";
      return std::nullopt;
    }
  }
  // Checked after the loop, so the order in which the options were given makes no difference.
  if (o.headless && o.offscreen) {
    *error = "Failed to read the command line: --headless and --offscreen exclude each other.";
    return std::nullopt;
  }
  if (o.headless && o.screenshotPath) {
    *error = "Failed to read '--screenshot': a headless run draws nothing; use --offscreen.";
    return std::nullopt;
  }
  return o;
}

RunResult RunGame(const Options& options) {
  using namespace Platform;
  namespace Hestor = Talvo::Hestor::Common;
  RunResult result;
  InstallSettings(options);
  // The seed drawn from the clock is kept and printed in the summary, so that a run can be
  // repeated with --seed.
  const int32_t seed = options.seed ? *options.seed : Random::InitStateFromClock();
  Random::InitState(seed);

  // The data outlives the runtime that uses it.
  const std::string root = options.assetsPath ? *options.assetsPath : STACKER_ASSETS_DIR;
  AssetDatabase assets(root);
  auto runtime = std::make_unique<Runtime>();
  InstallCloneRemap(*runtime);
  // Registered before modules and scenes exist, so settings are saved on quitting whatever they go
  // on to do.
  runtime->quitting.Add([] { Settings::Current().Save(); });
  // Has to precede the startup modules and the first scene, whose objects are created from data
  // that names these types.
  RegisterTypes();
  // The modules of resources/ModuleRegistry come to life before the first scene.
  Hestor::ModuleManagement::Bootstrapper::RunStartupEntry(assets);
  std::vector<SceneDefinition> scenes = assets.LoadBuildList();
  // Tested while the list is still here: it is moved into BuildSceneList below, and LoadScene(0)
  // needs a first entry.
  if (scenes.empty()) {
    Log::Error("Failed to load the build list '" + root + "/build.json': it lists no scene.");
    result.exitStatus = 1;
    return result;
  }
  // Development builds only: the debug menu's corner gesture, once the first scene is in.
  Talvo::Hestor::Common::Debugging::DebugMenuStartup::Install(runtime->scenes());
  Hestor::Utility::BuildSceneList::Install(runtime->scenes(), std::move(scenes));
  runtime->scenes().LoadScene(0);

  // The bot feeds the event system, so it comes first in the input phase.
  std::unique_ptr<Autoplay> bot;
  // Declared after the runtime and so destroyed before it, which the bot's destructor needs to
  // take itself off the runtime's systems.
  if (options.autoplay) bot = std::make_unique<Autoplay>(*runtime, options.levels);
  EventSystem events(*runtime);
  bool ok = true;
  if (options.headless) {
    Screen::SetSize(kWidth, kHeight);
    // The small margin absorbs rounding in the summed time. Ten steps of 0.1 add up to
    // 0.9999999999999999, which is below 1 but above 1 - 1e-9, so a limit of one second ends after
    // ten frames and not eleven.
    const double end = options.seconds ? *options.seconds - 1e-9 : 0;
    // The limits are tested before each tick, so --frames 0 ticks not at all. Without a limit or a
    // bot with a level target, the loop runs until the game quits itself.
    for (uint64_t frame = 0; !runtime->hasQuit() && !(bot && bot->done()); ++frame) {
      if (options.frames && frame >= *options.frames) break;
      if (options.seconds && runtime->time().unscaledTime >= end) break;
      runtime->TickFixed();
    }
  } else {
    WindowOptions window;
    window.width = kWidth;
    window.height = kHeight;
    window.offscreen = options.offscreen;
    window.title = "Stacker";
    std::string error;
    auto host = WindowHost::Open(*runtime, &events, window, &error);
    if (!host) {
      Log::Error(error);
      result.exitStatus = 1;
      return result;
    }
    host->SetSaveCallback([] { Settings::Current().Save(); });
    host->Run({options.frames, options.seconds});
    // Taken while the host is still open and the runtime has not quit. A failure does not cut the
    // run short; it is logged and turns the exit status to 1.
    if (options.screenshotPath && !host->SaveScreenshot(*options.screenshotPath, &error)) {
      Log::Error(error);
      ok = false;
    }
  }
  // Quits before the totals are read, so errors logged on the way out still count.
  runtime->Quit();
  const TimeState& t = runtime->time();
  result.frames = t.frameCount;
  result.errors = Log::Count(LogLevel::Error);
  result.levelsClaimed = bot ? bot->levelsClaimed() : 0;
  if (bot) std::printf("autoplay: %d levels claimed, %d upgrades bought\n", bot->levelsClaimed(), bot->upgradesBought());
  std::printf("%s %s %s: %" PRIu64 " frames, %.3f s, seed %" PRId32 ", %" PRIu64 " warnings, %" PRIu64
              " errors\n",
              kName, Application::version().c_str(),
              options.headless ? "headless" : options.offscreen ? "offscreen" : "window", t.frameCount,
              t.unscaledTime, seed, static_cast<uint64_t>(Log::Count(LogLevel::Warning)), result.errors);
  // Logged errors matter only with --strict: three errors give 0 without it and 1 with it. A
  // failed screenshot gives 1 either way.
  result.exitStatus = !ok || (options.strict && result.errors > 0) ? 1 : 0;
  return result;
}

}  // namespace Stacker
