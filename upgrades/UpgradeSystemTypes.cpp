// The upgrade framework's types in the asset type registry.
#include "upgrades/UpgradeSystemTypes.h"

#include "platform/assets/TypeRegistry.h"
#include "upgrades/UpgradeResource.h"

namespace Talvo::Hestor::UpgradeSystem {

void RegisterUpgradeSystemTypes() {
  Platform::RegisterType<UpgradeResource>();
}

}  // namespace Talvo::Hestor::UpgradeSystem
