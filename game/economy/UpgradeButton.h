// UpgradeButton: a UI button that buys one level of a permanent upgrade at the price of
// its price list, announces the purchase with PermanentUpgradeEvent and stores the new
// level under "CurrentUpgradeLevel" followed by the upgrade's name.
#pragma once

#include <cstdint>
#include <string>

#include "game/economy/UpgradeableData.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class UpgradeButton final : public Platform::Component {
  PLATFORM_TYPE_NAME(UpgradeButton)

 public:
  static constexpr const char* kLevelKeyPrefix = "CurrentUpgradeLevel";

  // Set per scene.
  Platform::Ref<UpgradeableData> upgradeableData;
  Platform::Ref<Platform::Text> priceText;
  Platform::Ref<Platform::Text> levelText;
  bool IsMaxLevelReached = false;

  // The click handler.
  void Upgrade();
  void UpdateButtonUI();

  int32_t currentUpgradeLevelForTests() const { return currentUpgradeLevel; }
  int32_t currentUpgradePriceForTests() const { return currentUpgradePrice; }

  void OnCreate() override;
  void OnStart() override;
  void Update() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  // The store key of this button's upgrade.
  std::string LevelKey() const;
  // False (logged once) when the data is missing or its price list is empty.
  bool HasUsableData();
  void SetInteractable(bool interactable);

  Platform::Ref<Platform::Button> upgradeButton;
  int32_t currentUpgradeLevel = 0;
  int32_t currentUpgradePrice = 0;
  bool reportedBadData_ = false;
};
