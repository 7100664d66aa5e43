// The level types in the asset type registry.
#include "levels/LevelManagementTypes.h"

#include "levels/Databases/SceneLevelDatabase.h"
#include "levels/Databases/TemplateLevelDatabase.h"
#include "levels/EndLevelAfterSeconds.h"
#include "levels/LevelServiceLocator.h"
#include "levels/LoadFirstLevelOnInit.h"
#include "levels/Loaders/SceneLevelLoader.h"
#include "levels/Loaders/TemplateLevelLoader.h"
#include "levels/ProgressionManager.h"
#include "platform/assets/TypeRegistry.h"

namespace Talvo::Hestor::Common::LevelManagement {

// Enters the level databases, loaders, service locator, progression manager and two further level
// types in the asset type registry, which lets data files name them. Another level type that data
// files should name needs its own line here, and its header included above, before the module
// registry loads.
void RegisterLevelManagementTypes() {
  Platform::RegisterType<Databases::TemplateLevelDatabase>();
  Platform::RegisterType<Databases::SceneLevelDatabase>();
  Platform::RegisterType<Loaders::TemplateLevelLoader>();
  Platform::RegisterType<Loaders::SceneLevelLoader>();
  Platform::RegisterType<LevelServiceLocator>();
  Platform::RegisterType<ProgressionManager>();
  Platform::RegisterType<LoadFirstLevelOnInit>();
  Platform::RegisterType<EndLevelAfterSeconds>();
}

}  // namespace Talvo::Hestor::Common::LevelManagement
