// Self-destruction at the init moment, announced with a warning.
#include "core/Utility/DestroyOnInit.h"

#include "platform/app/Log.h"
#include "platform/engine/ObjectOps.h"

namespace Talvo::Hestor::Common::Utility {

// Warns and then destroys the component's own scene object when the init action runs, with the
// reflected immediate field choosing between destruction at once and at the end of the frame.
void DestroyOnInit::Reflect(Platform::Visitor& v) {
  InitActionComponent::Reflect(v);
  v.Field("immediate", immediate);
}

void DestroyOnInit::PerformAction() {
  Platform::SceneObject& object = sceneObject();
  if (immediate) {
    // Logged before the call, since DestroyImmediate takes the object, and this component with it,
    // so its name could not be read afterwards.
    Platform::Log::Warning("DestroyOnInit: calling DestroyImmediate (at once) on '" +
                           object.name() + "'.");
    Platform::DestroyImmediate(object);
  } else {
    Platform::Log::Warning("DestroyOnInit: calling Destroy (at the end of the frame) on '" +
                           object.name() + "'.");
    Platform::Destroy(object);
  }
}

}  // namespace Talvo::Hestor::Common::Utility
