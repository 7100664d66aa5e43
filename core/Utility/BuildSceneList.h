// The asset paths of the build list by build index. The engine's scene manager loads by
// index or path but does not hand out the path at an index, which the splash screen logs
// before it loads; so the list is installed through here, which remembers the paths.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/SceneManager.h"

namespace Talvo::Hestor::Common::Utility {

class BuildSceneList {
 public:
  BuildSceneList() = delete;

  // scenes.SetBuildList(list), remembering the paths.
  static void Install(Platform::SceneManager& scenes, std::vector<Platform::SceneDefinition> list);
  // The path at the index of `scenes`' build list; none when the index is outside it or the
  // list was not installed through here (checked against the manager itself).
  static std::optional<std::string> PathAt(const Platform::SceneManager& scenes, int buildIndex);
};

}  // namespace Talvo::Hestor::Common::Utility
