// The upgrade framework's types in the asset type registry.
#include "upgrades/UpgradeSystemTypes.h"

#include "platform/assets/TypeRegistry.h"
#include "upgrades/Demo/DemoPlayer.h"
#include "upgrades/Demo/PlayerController.h"
#include "upgrades/Demo/PlayerUpgrades.h"
#include "upgrades/ScriptableUpgrade.h"
#include "upgrades/UI/ResourceUI.h"
#include "upgrades/UI/UpdateUpgradeButtonVisualsAlways.h"
#include "upgrades/UI/UpgradeButton.h"
#include "upgrades/UpgradeManager.h"
#include "upgrades/UpgradeResource.h"

namespace Talvo::Hestor::UpgradeSystem {

void RegisterUpgradeSystemTypes() {
  Platform::RegisterType<UpgradeResource>();
  Platform::RegisterType<ScriptableUpgrade>();
  Platform::RegisterType<UpgradeManager>();
  // The game has an UpgradeButton of its own, which keeps the plain name in data files.
  Platform::RegisterType<UI::UpgradeButton>("UpgradeSystemButton");
  Platform::RegisterType<UI::ResourceUI>();
  Platform::RegisterType<UI::UpdateUpgradeButtonVisualsAlways>();
  Platform::RegisterType<Demo::DemoPlayer>();
  Platform::RegisterType<Demo::PlayerUpgrades>();
  Platform::RegisterType<Demo::PlayerController>();
}

}  // namespace Talvo::Hestor::UpgradeSystem
