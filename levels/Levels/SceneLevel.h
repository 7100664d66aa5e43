// A level whose content is a scene of the build list: the scene loader opens it.
#pragma once

#include <string>

#include "levels/Levels/ILevel.h"
#include "levels/Levels/SceneReference.h"
#include "platform/assets/Visitor.h"

namespace Talvo::Hestor::Common::LevelManagement::Levels {

class SceneLevel final : public ILevel {
 public:
  Levels::SceneReference sceneReference;
  Levels::LevelType levelType = Levels::LevelType::Normal;
  Levels::LevelAdRelation levelAdRelation = Levels::LevelAdRelation::NoAd;

  SceneLevel() = default;
  SceneLevel(const SceneLevel&) = default;
  SceneLevel& operator=(const SceneLevel&) = default;

  const std::string& ScenePath() const { return sceneReference.ScenePath(); }

  Levels::LevelType LevelType() const override { return levelType; }
  // The scene file's name without folders and extensions: "levels/Forest.scene.json" and
  // "Levels/Forest.scene" are both "Forest", as the engine names the open scene.
  std::string Name() const override;
  Levels::LevelAdRelation LevelAdRelation() const override { return levelAdRelation; }
  void SetLevelAdRelation(Levels::LevelAdRelation relation) override { levelAdRelation = relation; }

  void Reflect(Platform::Visitor& v) {
    v.Field("sceneReference", sceneReference);
    v.Field("levelType", levelType);
    v.Field("levelAdRelation", levelAdRelation);
  }
};

}  // namespace Talvo::Hestor::Common::LevelManagement::Levels
