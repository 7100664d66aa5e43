// The animation types in the asset type registry.
#include "platform/anim/AnimTypes.h"

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerAsset.h"
#include "platform/anim/WheelSpin.h"
#include "platform/assets/TypeRegistry.h"

namespace Platform {

void RegisterAnimTypes() {
  RegisterType<Animator>();
  RegisterType<AnimatorControllerAsset>();
  RegisterType<WheelSpin>();
}

}  // namespace Platform
