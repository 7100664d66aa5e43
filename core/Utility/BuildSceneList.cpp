// The remembered build list paths.
#include "core/Utility/BuildSceneList.h"

#include <utility>

namespace Talvo::Hestor::Common::Utility {
namespace {

std::vector<std::string>& Paths() {
  static std::vector<std::string> paths;
  return paths;
}

}  // namespace

void BuildSceneList::Install(Platform::SceneManager& scenes,
                             std::vector<Platform::SceneDefinition> list) {
  std::vector<std::string>& paths = Paths();
  paths.clear();
  for (const auto& scene : list) paths.push_back(scene.path);
  scenes.SetBuildList(std::move(list));
}

std::optional<std::string> BuildSceneList::PathAt(const Platform::SceneManager& scenes,
                                                  int buildIndex) {
  const std::vector<std::string>& paths = Paths();
  if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= paths.size()) return std::nullopt;
  const std::string& path = paths[static_cast<size_t>(buildIndex)];
  // Another runtime (or a list set directly on the manager) may have a different list.
  if (buildIndex >= scenes.sceneCountInBuildSettings() || scenes.BuildIndexOf(path) != buildIndex)
    return std::nullopt;
  return path;
}

}  // namespace Talvo::Hestor::Common::Utility
