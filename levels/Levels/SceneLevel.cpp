// Scene level handles.
#include "levels/Levels/SceneLevel.h"

namespace Talvo::Hestor::Common::LevelManagement::Levels {

std::string SceneLevel::Name() const {
  const std::string& path = ScenePath();
  const size_t slash = path.find_last_of("/\\");
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  // Every extension goes, so that our ".scene.json" files read like the engine's scene names.
  const size_t dot = file.find('.');
  if (dot != std::string::npos) file.resize(dot);
  return file;
}

}  // namespace Talvo::Hestor::Common::LevelManagement::Levels
