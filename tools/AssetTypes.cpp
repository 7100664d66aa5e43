// Every library whose components or data assets appear in assets/ adds its registration
// call here (and links itself to validate-assets in tools/CMakeLists.txt), so that the
// validator knows the same types as the game.
#include "tools/AssetTypes.h"

#include "platform/assets/TypeRegistry.h"
#if VR_HAS_LEVELS
#include "levels/LevelManagementTypes.h"
#endif

namespace Tools {

void RegisterAssetTypes() {
#if VR_HAS_LEVELS
  Talvo::Hestor::Common::LevelManagement::RegisterLevelManagementTypes();
#endif
}

}  // namespace Tools
