// volleyrun in a browser page: the game's set-up with the page's storage, canvas, input
// and sound. Flags come from the page's query string (?seed=7&fps=30).
#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/host/web/WebHost.h"
#include "platform/prefs/Settings.h"
#include "platform/prefs/WebStorageSettingsStore.h"
#include "platform/ui/EventSystem.h"

namespace {

// clang-format off
EM_JS(char*, vr_query_value, (const char* name), {
  var v = new URLSearchParams(globalThis.location ? location.search : "").get(UTF8ToString(name));
  if (v === null) return 0;
  var size = lengthBytesUTF8(v) + 1;
  var out = _malloc(size);
  stringToUTF8(v, out, size);
  return out;
});
// A start that fails says why on the page itself, not only in its console.
EM_JS(void, vr_show_start_error, (const char* text), {
  if (typeof document === "undefined") return;
  var line = document.getElementById("status");
  if (line) line.textContent = "The game could not start: " + UTF8ToString(text);
});
// clang-format on

void ReportStartFailure(const std::string& error) {
  vr_show_start_error(error.empty() ? "see the page's console." : error.c_str());
}

std::optional<std::string> Query(const char* name) {
  char* value = vr_query_value(name);
  if (!value) return std::nullopt;
  std::string out(value);
  std::free(value);
  return out;
}

// A whole-number flag of the query string; a bad one is reported and ignored.
std::optional<long> QueryNumber(const char* name, long min, long max) {
  std::optional<std::string> text = Query(name);
  if (!text) return std::nullopt;
  char* end = nullptr;
  long value = std::strtol(text->c_str(), &end, 10);
  if (text->empty() || *end != '\0' || value < min || value > max) {
    Platform::Log::Error("Failed to read the page flag '" + std::string(name) + "': '" + *text +
                         "' is not a whole number from " + std::to_string(min) + " to " +
                         std::to_string(max) + ". It is ignored.");
    return std::nullopt;
  }
  return value;
}

struct Game {
  App::GameSetup setup;
  std::unique_ptr<Platform::EventSystem> events;
  std::unique_ptr<Platform::WebHost> host;
};

}  // namespace

int main() {
  using namespace Platform;
  static Game game;  // lives for the page's lifetime; the browser owns the loop
  const std::optional<long> seed = QueryNumber("seed", INT32_MIN, INT32_MAX);
  Settings::Install(WebStorageSettingsStore::Open(BrowserLocalStorage(), "volleyrun.settings"));
  std::string error;
  if (!App::SetUpGame(game.setup, seed ? std::optional<int32_t>(static_cast<int32_t>(*seed))
                                       : std::nullopt,
                      "assets", &error)) {
    ReportStartFailure(error);  // the reason is logged too (the page's console)
    return 1;
  }
  const int32_t usedSeed = game.setup.seed;
  Runtime& runtime = *game.setup.runtime;
  App::StartScenes(game.setup);
  game.events = std::make_unique<EventSystem>(runtime);

  WebHost::Options options;
  if (auto fps = QueryNumber("fps", 0, 240)) options.fps = static_cast<int>(*fps);
  game.host = WebHost::Open(runtime, game.events.get(), options, &error);
  if (!game.host) {
    Log::Error(error);
    ReportStartFailure(error);
    return 1;
  }
  game.host->SetSaveCallback([] { Settings::Current().Save(); });
  Log::Info("volleyrun " + Application::version() + " web: seed " + std::to_string(usedSeed) +
            ", first frame next.");
  // The loop outlives main's stack (the browser unwinds it), so nothing local is captured.
  game.host->SetAfterFrame([] {
    static uint64_t frames = 0;
    if (++frames == 1) Log::Info("First frame presented.");
  });
  game.host->Run();
}
