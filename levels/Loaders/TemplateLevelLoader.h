// Plays levels that are object templates: the level is a copy of its template at the root
// of the running scene, and the previous copy is destroyed at the end of the frame.
#pragma once

#include "levels/Databases/TemplateLevelDatabase.h"
#include "levels/Levels/TemplateLevel.h"
#include "levels/Loaders/LevelLoader.h"
#include "platform/engine/Ref.h"

namespace Platform {
class SceneObject;
}  // namespace Platform

namespace Talvo::Hestor::Common::LevelManagement::Loaders {

class TemplateLevelLoader final
    : public LevelLoader<TemplateLevelLoader, Databases::TemplateLevelDatabase,
                         LevelManagement::Levels::TemplateLevel,
                         Platform::Ref<Platform::SceneObject>> {
  PLATFORM_TYPE_NAME(TemplateLevelLoader)

 public:
  Databases::TemplateLevelDatabase& LevelDatabase() override;
  // The live copy of the current level; none before the first load or once destroyed.
  Platform::Ref<Platform::SceneObject> CurrentLevelRuntime() const override {
    return currentLevelRuntime_;
  }
  void SetCurrentLevelRuntime(Platform::Ref<Platform::SceneObject> runtime) override {
    currentLevelRuntime_ = runtime;
  }
  bool NeedUnloadBeforeLoad() const override { return true; }

 protected:
  // Refuses a handle without a template before anything is unloaded, so that broken level
  // data leaves the level in play untouched.
  void Prepare(int32_t levelIndexToLoad,
               const LevelManagement::Levels::TemplateLevel& levelInDatabaseToLoad) override;
  void Unload(int32_t levelIndexToLoad,
              const LevelManagement::Levels::TemplateLevel& levelInDatabaseToLoad) override;
  void Load(int32_t levelIndexToLoad,
            const LevelManagement::Levels::TemplateLevel& levelInDatabaseToLoad) override;
  void Cleanup(int32_t levelIndexToLoad,
               const LevelManagement::Levels::TemplateLevel& levelInDatabaseToLoad) override;
  bool IsRuntimeLevelValid(
      const Platform::Ref<Platform::SceneObject>& runtimeLevel) const override {
    return static_cast<bool>(runtimeLevel);
  }

 private:
  Platform::Ref<Platform::SceneObject> currentLevelRuntime_;
};

// Compiled once, in LevelLoader.cpp.
extern template class LevelLoader<TemplateLevelLoader, Databases::TemplateLevelDatabase,
                                  LevelManagement::Levels::TemplateLevel,
                                  Platform::Ref<Platform::SceneObject>>;

}  // namespace Talvo::Hestor::Common::LevelManagement::Loaders
