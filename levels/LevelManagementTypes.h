// Registers the level modules and components by the names data files use.
#pragma once

namespace Talvo::Hestor::Common::LevelManagement {

// "TemplateLevelDatabase", "SceneLevelDatabase", "TemplateLevelLoader", "SceneLevelLoader",
// "LevelServiceLocator", "ProgressionManager", "LoadFirstLevelOnInit" and
// "EndLevelAfterSeconds". Call it once at start, before the module registry loads; calling
// it again is harmless.
void RegisterLevelManagementTypes();

}  // namespace Talvo::Hestor::Common::LevelManagement
