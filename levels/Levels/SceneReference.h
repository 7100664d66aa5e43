// The asset path of a scene, as level data names it.
#pragma once

#include <string>

#include "platform/assets/Visitor.h"

namespace Talvo::Hestor::Common::LevelManagement::Levels {

struct SceneReference {
  std::string scenePath;

  const std::string& ScenePath() const { return scenePath; }

  void Reflect(Platform::Visitor& v) { v.Field("scenePath", scenePath); }
};

}  // namespace Talvo::Hestor::Common::LevelManagement::Levels
