// volleyrun in a browser page: the game's set-up with the page's storage, canvas, input
// and sound. Flags come from the page's query string (?seed=7&fps=30).
#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/ModuleManagement/Bootstrapper.h"
#include "core/SplashScreen/SplashScene.h"
#include "core/Utility/BuildSceneList.h"
#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/app/Random.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/engine/Runtime.h"
#include "platform/host/web/WebHost.h"
#include "platform/prefs/Settings.h"
#include "platform/prefs/WebStorageSettingsStore.h"
#include "platform/ui/EventSystem.h"
#include "tools/AssetTypes.h"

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
// clang-format on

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
  std::unique_ptr<Platform::AssetDatabase> assets;
  std::unique_ptr<Platform::Runtime> runtime;
  std::unique_ptr<Platform::EventSystem> events;
  std::unique_ptr<Platform::WebHost> host;
};

}  // namespace

int main() {
  using namespace Platform;
  static Game game;  // lives for the page's lifetime; the browser owns the loop
  const std::optional<long> seed = QueryNumber("seed", INT32_MIN, INT32_MAX);
  const int32_t usedSeed = seed ? static_cast<int32_t>(*seed) : Random::InitStateFromClock();
  Random::InitState(usedSeed);

  Settings::Install(WebStorageSettingsStore::Open(BrowserLocalStorage(), "volleyrun.settings"));
  game.assets = std::make_unique<AssetDatabase>("assets");
  game.runtime = std::make_unique<Runtime>();
  Runtime& runtime = *game.runtime;
  runtime.quitting.Add([] { Settings::Current().Save(); });
  Tools::RegisterAssetTypes();
  Talvo::Hestor::Common::ModuleManagement::Bootstrapper::RunStartupEntry(*game.assets);

  AssetDatabase* assets = game.assets.get();
  std::vector<SceneDefinition> scenes{
      {Talvo::Hestor::Common::SplashScreen::kSplashScenePath,
       Talvo::Hestor::Common::SplashScreen::BuildSplashScene},
      {"scenes/game.scene.json",
       [assets](Scene& scene) { assets->BuildScene("scenes/game.scene.json", scene); }}};
  Talvo::Hestor::Common::Utility::BuildSceneList::Install(runtime.scenes(), std::move(scenes));
  runtime.scenes().LoadScene(0);
  game.events = std::make_unique<EventSystem>(runtime);

  WebHost::Options options;
  if (auto fps = QueryNumber("fps", 0, 240)) options.fps = static_cast<int>(*fps);
  std::string error;
  game.host = WebHost::Open(runtime, game.events.get(), options, &error);
  if (!game.host) {
    Log::Error(error);
    return 1;
  }
  game.host->SetSaveCallback([] { Settings::Current().Save(); });
  Log::Info("volleyrun " + Application::version() + " web: seed " + std::to_string(usedSeed) +
            ", first frame next.");
  uint64_t frames = 0;
  game.host->SetAfterFrame([&frames] {
    if (++frames == 1) Log::Info("First frame presented.");
  });
  game.host->Run();
}
