// A level whose content is an object template: the template loader copies it into the
// running scene.
#pragma once

#include <string>

#include "levels/Levels/ILevel.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Ref.h"

namespace Talvo::Hestor::Common::LevelManagement::Levels {

class TemplateLevel final : public ILevel {
 public:
  // "template" in data; the name is a C++ keyword, hence the underscore.
  Platform::Ref<Platform::ObjectTemplate> template_;
  Levels::LevelType levelType = Levels::LevelType::Normal;
  Levels::LevelAdRelation levelAdRelation = Levels::LevelAdRelation::NoAd;

  TemplateLevel() = default;
  TemplateLevel(const TemplateLevel&) = default;
  TemplateLevel& operator=(const TemplateLevel&) = default;

  // Null when the data names no template (or it was unloaded).
  Platform::ObjectTemplate* Template() const { return template_.get(); }

  Levels::LevelType LevelType() const override { return levelType; }
  // The template's name; empty when there is none.
  std::string Name() const override;
  Levels::LevelAdRelation LevelAdRelation() const override { return levelAdRelation; }
  void SetLevelAdRelation(Levels::LevelAdRelation relation) override { levelAdRelation = relation; }

  void Reflect(Platform::Visitor& v) {
    v.Field("template", template_);
    v.Field("levelType", levelType);
    v.Field("levelAdRelation", levelAdRelation);
  }
};

}  // namespace Talvo::Hestor::Common::LevelManagement::Levels
