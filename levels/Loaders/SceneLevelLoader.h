// Plays levels that are scenes of the build list: replace mode lets the engine's scene
// replacement remove the previous level; add mode opens the level beside the scenes already
// open and closes the previous level's scene itself.
#pragma once

#include <cstdint>

#include "levels/Databases/SceneLevelDatabase.h"
#include "levels/Levels/SceneLevel.h"
#include "levels/Loaders/LevelLoader.h"
#include "platform/engine/Scene.h"

namespace Talvo::Hestor::Common::LevelManagement::Loaders {

class SceneLevelLoader final
    : public LevelLoader<SceneLevelLoader, Databases::SceneLevelDatabase,
                         LevelManagement::Levels::SceneLevel, Platform::SceneHandle> {
  PLATFORM_TYPE_NAME(SceneLevelLoader)

 public:
  static constexpr int32_t ReplaceMode = 0;
  static constexpr int32_t AddMode = 1;

  // 0 replaces every open scene, 1 opens the level beside them; set per asset. Kept as a
  // number so that data with another value loads and is reported when a load asks for it.
  int32_t LevelSceneLoadMode = ReplaceMode;

  Databases::SceneLevelDatabase& LevelDatabase() override;
  // The current level's scene; invalid before the first load, and until the engine has
  // opened it at the start of the next frame.
  Platform::SceneHandle CurrentLevelRuntime() const override { return currentLevelRuntime_; }
  void SetCurrentLevelRuntime(Platform::SceneHandle runtime) override {
    currentLevelRuntime_ = runtime;
  }
  // Throws std::out_of_range for a load mode other than 0 and 1.
  bool NeedUnloadBeforeLoad() const override;

  void Reflect(Platform::Visitor& v) override;

 protected:
  void Unload(int32_t levelIndexToLoad,
              const LevelManagement::Levels::SceneLevel& levelInDatabaseToLoad) override;
  void Load(int32_t levelIndexToLoad,
            const LevelManagement::Levels::SceneLevel& levelInDatabaseToLoad) override;
  void Cleanup(int32_t levelIndexToLoad,
               const LevelManagement::Levels::SceneLevel& levelInDatabaseToLoad) override;
  bool IsRuntimeLevelValid(const Platform::SceneHandle& runtimeLevel) const override {
    return runtimeLevel.IsValid();
  }

 private:
  Platform::SceneHandle currentLevelRuntime_;
};

// Compiled once, in LevelLoader.cpp.
extern template class LevelLoader<SceneLevelLoader, Databases::SceneLevelDatabase,
                                  LevelManagement::Levels::SceneLevel, Platform::SceneHandle>;

}  // namespace Talvo::Hestor::Common::LevelManagement::Loaders
