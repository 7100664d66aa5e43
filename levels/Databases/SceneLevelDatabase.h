// The level list of a game whose levels are scenes of the build list.
#pragma once

#include <utility>
#include <vector>

#include "levels/Databases/LevelDatabase.h"
#include "levels/Levels/SceneLevel.h"
#include "platform/assets/Visitor.h"

namespace Talvo::Hestor::Common::LevelManagement::Databases {

// Holds the scene levels in one vector and hands it to the shared database base through Levels(),
// so the base's count, index check and Item lookup all work on this list.
class SceneLevelDatabase final
    : public LevelDatabase<SceneLevelDatabase, LevelManagement::Levels::SceneLevel> {
  PLATFORM_TYPE_NAME(SceneLevelDatabase)

 public:
  const std::vector<LevelManagement::Levels::SceneLevel>& Levels() const override {
    return levels_;
  }
  std::vector<LevelManagement::Levels::SceneLevel>& Levels() override { return levels_; }
  void SetLevels(std::vector<LevelManagement::Levels::SceneLevel> levels) override {
    // Replaces the whole list, so references obtained earlier from Item or GetLevelWithIndex must
    // not be kept.
    levels_ = std::move(levels);
  }

  void Reflect(Platform::Visitor& v) override;

 private:
  std::vector<LevelManagement::Levels::SceneLevel> levels_;
};

}  // namespace Talvo::Hestor::Common::LevelManagement::Databases
