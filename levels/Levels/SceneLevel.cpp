// Scene level handles.
#include "levels/Levels/SceneLevel.h"

namespace Talvo::Hestor::Common::LevelManagement::Levels {

std::string SceneLevel::Name() const {
  const std::string& path = ScenePath();
  const size_t slash = path.find_last_of("/\\");
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  // Only the file type goes: ".scene.json" as a whole, else the last extension, so that
  // "Forest.v2.scene" is "Forest.v2".
  static const std::string sceneJson = ".scene.json";
  if (file.size() > sceneJson.size() &&
      file.compare(file.size() - sceneJson.size(), sceneJson.size(), sceneJson) == 0) {
    file.resize(file.size() - sceneJson.size());
  } else if (const size_t dot = file.find_last_of('.'); dot != std::string::npos && dot > 0) {
    file.resize(dot);
  }
  return file;
}

}  // namespace Talvo::Hestor::Common::LevelManagement::Levels
