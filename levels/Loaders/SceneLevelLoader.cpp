// Opening and closing scene levels through the engine's scene manager.
#include "levels/Loaders/SceneLevelLoader.h"

#include <stdexcept>
#include <string>

#include "platform/app/Log.h"
#include "platform/engine/SceneManager.h"

namespace Talvo::Hestor::Common::LevelManagement::Loaders {

Databases::SceneLevelDatabase& SceneLevelLoader::LevelDatabase() {
  return Databases::SceneLevelDatabase::Instance();
}

bool SceneLevelLoader::NeedUnloadBeforeLoad() const {
  switch (LevelSceneLoadMode) {
    case ReplaceMode:
      return false;
    case AddMode:
      return true;
    default:
      throw std::out_of_range("LevelSceneLoadMode is out of range with a value of " +
                              std::to_string(LevelSceneLoadMode) +
                              " (0 replaces the open scenes, 1 adds the level beside them)");
  }
}

void SceneLevelLoader::Reflect(Platform::Visitor& v) {
  LevelLoader::Reflect(v);
  v.Field("LevelSceneLoadMode", LevelSceneLoadMode);
}

void SceneLevelLoader::Unload(
    int32_t /*levelIndexToLoad*/,
    const LevelManagement::Levels::SceneLevel& /*levelInDatabaseToLoad*/) {
  Platform::Log::Info(FormattedLoaderTypeName() + ": Unloading " + currentLevelRuntime_.path());
  // Closing a scene removes every object in it, those created there at run time included.
  Platform::SceneManager::Current().UnloadSceneAsync(currentLevelRuntime_);
}

void SceneLevelLoader::Load(int32_t /*levelIndexToLoad*/,
                            const LevelManagement::Levels::SceneLevel& levelInDatabaseToLoad) {
  const std::string& path = levelInDatabaseToLoad.ScenePath();
  Platform::Log::Info(FormattedLoaderTypeName() + ": Loading " + path);
  const Platform::LoadSceneMode mode =
      NeedUnloadBeforeLoad() ? Platform::LoadSceneMode::Additive : Platform::LoadSceneMode::Single;
  Platform::SceneHandle opened = Platform::SceneManager::Current().LoadScene(path, mode);
  if (!opened.id()) {
    throw std::invalid_argument("the scene '" + path + "' is not in the build list");
  }
  // The handle of the load itself: a look-up by path finds nothing until the engine opens
  // the scene in the next frame, and would find the previous copy when a level repeats.
  currentLevelRuntime_ = opened;
}

void SceneLevelLoader::Cleanup(
    int32_t /*levelIndexToLoad*/,
    const LevelManagement::Levels::SceneLevel& /*levelInDatabaseToLoad*/) {
  // Scenes are built from their files on every open and own what they build, so closing
  // one releases its content; the asset database keeps only shared templates.
  Platform::Log::Info(FormattedLoaderTypeName() + ": Cleaning up");
}

}  // namespace Talvo::Hestor::Common::LevelManagement::Loaders
