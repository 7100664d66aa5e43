// The level list of a game whose levels are object templates.
#pragma once

#include <utility>
#include <vector>

#include "levels/Databases/LevelDatabase.h"
#include "levels/Levels/TemplateLevel.h"
#include "platform/assets/Visitor.h"

namespace Talvo::Hestor::Common::LevelManagement::Databases {

class TemplateLevelDatabase final
    : public LevelDatabase<TemplateLevelDatabase, LevelManagement::Levels::TemplateLevel> {
  PLATFORM_TYPE_NAME(TemplateLevelDatabase)

 public:
  const std::vector<LevelManagement::Levels::TemplateLevel>& Levels() const override {
    return levels_;
  }
  std::vector<LevelManagement::Levels::TemplateLevel>& Levels() override { return levels_; }
  void SetLevels(std::vector<LevelManagement::Levels::TemplateLevel> levels) override {
    levels_ = std::move(levels);
  }

  // The base's start-up checks, then every level must name its template: a level without
  // one would fail only when it is reached.
  void Init() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  std::vector<LevelManagement::Levels::TemplateLevel> levels_;
};

}  // namespace Talvo::Hestor::Common::LevelManagement::Databases
