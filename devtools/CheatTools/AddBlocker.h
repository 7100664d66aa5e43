// AddBlocker: a cheat tool that marks levels free of some advertisements, for one chosen
// level or for all of them. Subclasses say which relation a blocked level gets. The marks
// live on the level records in memory until the application ends.
#pragma once

#include <cstdint>
#include <string>

#include "levels/Levels/LevelAdRelation.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transient.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"

namespace Talvo::Hestor::Common::Cheats {

class AddBlocker : public Platform::Component {
  PLATFORM_TYPE_NAME(AddBlocker)

 public:
  Platform::Ref<Platform::Button> blockAdSelectedLevelButton;
  Platform::Ref<Platform::Button> blockAdAllLevelsButton;
  Platform::Ref<Platform::Dropdown> levelsDropdown;
  Platform::Ref<Platform::Text> blockSelectedLabel;
  std::string blockSelectedTextFormat = "{0}";
  int32_t SelectedLevelIndex = 0;

  void Init();
  void HandleSubscription();
  void HandleUnSubscription();
  void OnDropdownValueChanged(int32_t newValue);
  void UpdateBlockSelectedText(const std::string& targetLevelName);

  virtual void BlockSelectedLevel() = 0;
  virtual void BlockAllLevels() = 0;

  // Write "int_ad_enabled", "rw_ad_enabled" and "banner_ad_enabled" in the game parameter
  // table as 1 (active) or 0; without a table the error is logged and nothing changes.
  void SetInterstitialAdsActive(bool isActive);
  void SetRewardedAdsActive(bool isActive);
  void SetBannerAdsActive(bool isActive);

  void Reflect(Platform::Visitor& v) override {
    v.Field("blockAdSelectedLevelButton", blockAdSelectedLevelButton);
    v.Field("blockAdAllLevelsButton", blockAdAllLevelsButton);
    v.Field("levelsDropdown", levelsDropdown);
    v.Field("blockSelectedLabel", blockSelectedLabel);
    v.Field("blockSelectedTextFormat", blockSelectedTextFormat);
    v.Method("BlockSelectedLevel", &AddBlocker::BlockSelectedLevel);
    v.Method("BlockAllLevels", &AddBlocker::BlockAllLevels);
  }

 protected:
  AddBlocker() = default;

  // Gives the level at SelectedLevelIndex, or every level, the relation.
  void Block(LevelManagement::Levels::LevelAdRelation relation, bool allLevels);

 private:
  void SetSwitch(const char* paramName, bool isActive);

  // The subscription to the dropdown: this component's own, never a copy's.
  Platform::Transient<Platform::Ref<Platform::Dropdown>> subscribedDropdown_;
  Platform::Transient<uint64_t> dropdownListener_;
};

}  // namespace Talvo::Hestor::Common::Cheats
