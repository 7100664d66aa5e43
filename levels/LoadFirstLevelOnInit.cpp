// The first-level component's action.
#include "levels/LoadFirstLevelOnInit.h"

#include "levels/LevelServiceLocator.h"
#include "levels/Loaders/ILevelLoader.h"
#include "platform/app/Log.h"
#include "platform/engine/SceneObject.h"

namespace Talvo::Hestor::Common::LevelManagement {

// Asks LevelServiceLocator for the active loader at the moment it runs and starts the first level
// through it, so a loader has to be registered by then. Without one it logs an error naming this
// object and loads nothing.
void LoadFirstLevelOnInit::PerformAction() {
  Loaders::ILevelLoader* loader = LevelServiceLocator::Instance().ActiveLoader();
  if (!loader) {
    Platform::Log::Error("Failed to load the first level from '" + sceneObject().name() +
                         "': no level loader is registered with the LevelServiceLocator. List "
                         "one in the module registry after the LevelServiceLocator.");
    return;
  }
  loader->LoadFirstLevel();
}

}  // namespace Talvo::Hestor::Common::LevelManagement
