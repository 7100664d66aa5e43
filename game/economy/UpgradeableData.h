// UpgradeableData: one purchasable permanent upgrade, its name and its price list. Entry
// i is the price of going from level i to level i + 1; the last entry is shown, never paid.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/assets/DataAsset.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/TypeName.h"

class UpgradeableData final : public Platform::DataAsset {
  PLATFORM_TYPE_NAME(UpgradeableData)

 public:
  std::string upgradeableName = "Upgradeable Item";
  std::vector<int32_t> upgradePrices{10, 15, 20, 25};

  const std::string& UpgradeableName() const { return upgradeableName; }
  const std::vector<int32_t>& UpgradePrices() const { return upgradePrices; }

  void Reflect(Platform::Visitor& v) override {
    DataAsset::Reflect(v);
    v.Field("upgradeableName", upgradeableName);
    v.Field("upgradePrices", upgradePrices);
  }
};
