// Every library whose components or data assets appear in assets/ adds its registration
// call here (and its target to tools/CMakeLists.txt); the game and the validator both call
// RegisterAssetTypes, so they know the same types.
#include "tools/AssetTypes.h"

#include "platform/assets/TypeRegistry.h"
#if VR_HAS_PHYSICS
#include "platform/physics/PhysicsTypes.h"
#endif
#if VR_HAS_RENDER
#include "platform/render/RenderTypes.h"
#endif
#if VR_HAS_ANIM
#include "platform/anim/AnimTypes.h"
#endif
#if VR_HAS_AUDIO
#include "platform/audio/AudioTypes.h"
#endif
#if VR_HAS_UI
#include "platform/ui/UiTypes.h"
#endif
#if VR_HAS_CORE
#include "core/CoreTypes.h"
#endif
#if VR_HAS_LEVELS
#include "levels/LevelManagementTypes.h"
#endif

namespace Tools {

void RegisterAssetTypes() {
#if VR_HAS_PHYSICS
  Platform::RegisterPhysicsTypes();
#endif
#if VR_HAS_RENDER
  Platform::RegisterRenderTypes();
#endif
#if VR_HAS_ANIM
  Platform::RegisterAnimTypes();
#endif
#if VR_HAS_AUDIO
  Platform::RegisterAudioTypes();
#endif
#if VR_HAS_UI
  Platform::RegisterUiTypes();
#endif
#if VR_HAS_CORE
  Talvo::Hestor::Common::RegisterCoreTypes();
#endif
#if VR_HAS_LEVELS
  Talvo::Hestor::Common::LevelManagement::RegisterLevelManagementTypes();
#endif
}

}  // namespace Tools
