// The money and permanent-upgrade types in the asset type registry.
#include "game/economy/EconomyTypes.h"

#include "game/economy/MoneyManager.h"
#include "game/economy/UpgradeButton.h"
#include "game/economy/UpgradeableData.h"
#include "platform/assets/TypeRegistry.h"

namespace Talvo::Game {

void RegisterEconomyTypes() {
  Platform::RegisterType<::MoneyManager>();
  Platform::RegisterType<::UpgradeButton>();
  Platform::RegisterType<::UpgradeableData>();
}

}  // namespace Talvo::Game
