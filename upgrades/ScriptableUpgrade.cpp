// Stage lookups of an upgrade definition.
#include "upgrades/ScriptableUpgrade.h"

#include <algorithm>
#include <cmath>

#include "upgrades/UpgradeText.h"

namespace Talvo::Hestor::UpgradeSystem {

// Answers questions about an upgrade's stages from the one list, upgradeStage. Prices clamp the
// index to the list, while values outside it are reported as absent, which lets callers tell that
// there is no such stage.
int32_t ScriptableUpgrade::UpgradeCount() const {
  return static_cast<int32_t>(upgradeStage.size());
}

float ScriptableUpgrade::GetPrice(int32_t stageIndex) const {
  if (upgradeStage.empty()) return 0;
  const size_t index = stageIndex < 0 ? 0 : static_cast<size_t>(stageIndex);
  // With three stages, index 5 reads stage 2 and index -1 reads stage 0. The empty check above
  // keeps size() - 1 from wrapping round.
  return upgradeStage[std::min(index, upgradeStage.size() - 1)].Price;
}

std::optional<std::vector<float>> ScriptableUpgrade::GetValue(int32_t stageIndex) const {
  if (stageIndex < 0 || stageIndex >= UpgradeCount()) return std::nullopt;
  return upgradeStage[static_cast<size_t>(stageIndex)].UpgradedValue;
}

float ScriptableUpgrade::GetDistanceBetween(const std::vector<float>& a,
                                            const std::vector<float>& b) const {
  if (a.empty() || b.empty()) return 0;
  return std::fabs(a[0] - b[0]);
}

float ScriptableUpgrade::GetIncreaseAmount(int32_t stageIndex) const {
  const auto current = GetValue(stageIndex);
  // Stage 0 is compared with itself and gives 0. With first values 10 and 15, stage 1 gives 5.
  const auto previous = GetValue(std::max(stageIndex - 1, 0));
  // One past the last stage has no current value, so the increase there is 0.
  if (!current || !previous) return 0;
  return GetDistanceBetween(*current, *previous);
}

std::string ScriptableUpgrade::GetIncreaseAmountString(int32_t stageIndex) const {
  return GeneralNumber(static_cast<double>(GetIncreaseAmount(stageIndex)));
}

void ScriptableUpgrade::Reflect(Platform::Visitor& v) {
  DataAsset::Reflect(v);
  v.Field("upgradeStage", upgradeStage);
  v.Field("UpgradeName", UpgradeName);
  v.Field("PersistentBetweenLevels", PersistentBetweenLevels);
  v.Field("nonMaxable", nonMaxable);
  v.Field("resourceName", resourceName);
  v.Field("UpgradeIcon", UpgradeIcon);
}

}  // namespace Talvo::Hestor::UpgradeSystem
