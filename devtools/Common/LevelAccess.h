// The active level loader, database and progression manager as the developer tools reach
// them through the level service locator; a missing one is logged for the tool that asked.
#pragma once

#include <string_view>

namespace Talvo::Hestor::Common::LevelManagement {
class ProgressionManager;
namespace Loaders {
class ILevelLoader;
}
namespace Databases {
class ILevelDatabase;
}
}  // namespace Talvo::Hestor::Common::LevelManagement

namespace Talvo::Hestor::Common::DevTools {

class LevelAccess {
 public:
  LevelAccess() = delete;

  // Null, with the error "Failed to <operation>: no active level loader is registered with
  // the LevelServiceLocator." when there is none.
  static LevelManagement::Loaders::ILevelLoader* Loader(std::string_view operation);
  // The loader for a tool that changes the level: as Loader, and also null (with the warning
  // "Failed to <operation>: the game has not loaded its first level yet.") before the game
  // has loaded a level of its own. The menus are there from the splash screen on, and a
  // level loaded into the splash scene is destroyed with it under the loader's feet.
  static LevelManagement::Loaders::ILevelLoader* LoaderInPlay(std::string_view operation);
  static LevelManagement::Databases::ILevelDatabase* Database(std::string_view operation);
  static LevelManagement::ProgressionManager* Progression(std::string_view operation);

  // Declares the level in play won (score 0, every stored flag allowed), as the tools do
  // before they skip to the next level.
  static void CompleteCurrentLevel(LevelManagement::ProgressionManager& progression);
};

}  // namespace Talvo::Hestor::Common::DevTools
