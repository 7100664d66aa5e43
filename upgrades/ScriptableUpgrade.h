// ScriptableUpgrade: an upgrade definition as a data asset: its stages (values and price
// each), display name, persistence, whether it can be maxed, the resource that pays for it
// and its icon. The asset's own object name is its stored key.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/DataAsset.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/TypeName.h"
#include "upgrades/UpgradeStage.h"

namespace Talvo::Hestor::UpgradeSystem {

class ScriptableUpgrade : public Platform::DataAsset {
  PLATFORM_TYPE_NAME(ScriptableUpgrade)

 public:
  // Stage 0 is the starting stage; its price is never asked for.
  std::vector<UpgradeStage<std::vector<float>>> upgradeStage;
  std::string UpgradeName;
  bool PersistentBetweenLevels = false;
  // Stays purchasable after the last stage and never shows as fully upgraded.
  bool nonMaxable = false;
  std::string resourceName;
  // The name of a texture the renderer knows.
  std::string UpgradeIcon;

  virtual int32_t UpgradeCount() const;
  // The price of the stage, or of the last stage past the end; 0 without stages.
  virtual float GetPrice(int32_t stageIndex) const;
  // None past the last stage (and before the first).
  virtual std::optional<std::vector<float>> GetValue(int32_t stageIndex) const;
  // |a[0] - b[0]|; 0 when either has no element.
  virtual float GetDistanceBetween(const std::vector<float>& a, const std::vector<float>& b) const;
  float GetIncreaseAmount(int32_t stageIndex) const;
  std::string GetIncreaseAmountString(int32_t stageIndex) const;

  void Reflect(Platform::Visitor& v) override;
};

}  // namespace Talvo::Hestor::UpgradeSystem
