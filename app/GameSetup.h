// What every host does before the game's first frame, on the desktop and in the browser
// alike: the shared random generator, the game's data, the runtime, the types data may
// name, the framework's start-up entry, and the scenes by build index.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/AssetDatabase.h"
#include "platform/engine/Runtime.h"

namespace App {

struct GameSetup {
  GameSetup() = default;
  GameSetup(const GameSetup&) = delete;
  GameSetup& operator=(const GameSetup&) = delete;
  // The database must outlive everything that came from it: the scene definitions (and the
  // runtime's build list they become) load through callbacks holding the database itself,
  // and the runtime's objects hold Refs to its assets, which closing the scenes (the runtime
  // going) may still read. So the scenes go first, then the runtime, then the database, in
  // that order whatever order the members below are declared in.
  ~GameSetup() {
    scenes.clear();
    runtime.reset();
    assets.reset();
  }

  int32_t seed = 0;
  std::unique_ptr<Platform::AssetDatabase> assets;
  std::unique_ptr<Platform::Runtime> runtime;
  // From assets/build.json; hosts may change them (a --scene, the demo) before StartScenes.
  std::vector<Platform::SceneDefinition> scenes;
};

// Seeds the generator (from the clock when `seed` is none), opens the game's data at
// `assetsRoot`, makes the runtime and boots the framework's modules; the settings store
// must be installed first. False, with the reason in `error` (logged already), when a file
// the start-up needs has errors or the build list cannot be read; the runtime exists then,
// so that a host can show the reason.
bool SetUpGame(GameSetup& setup, std::optional<int32_t> seed,
               const std::filesystem::path& assetsRoot, std::string* error);

// Installs the scenes and loads the first; in development builds the debug menu's
// trigger comes with the first scene.
void StartScenes(GameSetup& setup);

}  // namespace App
