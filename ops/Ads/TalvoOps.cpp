// The operations root's survival across scene loads.
#include "ops/Ads/TalvoOps.h"

#include "platform/engine/ObjectOps.h"
#include "platform/engine/SceneObject.h"

namespace Talvo::Hestor::Common::Ops {

void TalvoOps::OnCreate() {
  Platform::DontDestroyOnLoad(sceneObject());
}

}  // namespace Talvo::Hestor::Common::Ops
