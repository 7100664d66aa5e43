// Every library whose components or data assets appear in assets/ declares its
// registration function with vr_register_types in its CMakeLists.txt; the game and the
// validator both call RegisterAssetTypes, so they know the same types.
#include "tools/AssetTypes.h"

#include "platform/assets/TypeRegistry.h"
#if VR_HAS_PHYSICS
#include "tools/DataChecks.h"
#endif
#include "AssetTypeHeaders.inc"

namespace Tools {

void RegisterAssetTypes() {
#include "AssetTypeCalls.inc"
#if VR_HAS_PHYSICS
  RegisterDataChecks();
#endif
}

}  // namespace Tools
