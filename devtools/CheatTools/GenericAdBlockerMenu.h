// GenericAdBlockerMenu: three switches for the advertisement kinds, kept in the game
// parameter table as the Integer parameters "int_ad_enabled", "rw_ad_enabled" and
// "banner_ad_enabled" (1 on, 0 off).
#pragma once

#include <string>

#include "devtools/CheatTools/ToggleCheatButton.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeName.h"

namespace Talvo::Hestor::Common::Cheats {

class GenericAdBlockerMenu : public Platform::Component {
  PLATFORM_TYPE_NAME(GenericAdBlockerMenu)

 public:
  static constexpr const char* InterstitialParamName = "int_ad_enabled";
  static constexpr const char* RewardedParamName = "rw_ad_enabled";
  static constexpr const char* BannerParamName = "banner_ad_enabled";

  Platform::Ref<ToggleCheatButton> toggleInterstitialAdButton;
  Platform::Ref<ToggleCheatButton> toggleRewardedAdButton;
  Platform::Ref<ToggleCheatButton> toggleBannerAdButton;
  bool intAdEnabled = true;
  bool rwAdEnabled = true;
  bool bannerAdEnabled = true;

  // Click handlers; the menu adds them to the buttons itself when created, so data must
  // not bind them again.
  void OnInterstitialToggle();
  void OnRewardedToggle();
  void OnBannerToggle();
  // Flips the flag, writes 1 or 0 to the table's parameter and shows the new state.
  void ToggleVariable(bool& variable, const std::string& paramName,
                      ToggleCheatButton* toggleButton);

  void OnCreate() override;
  void OnStart() override;

  void Reflect(Platform::Visitor& v) override {
    v.Field("toggleInterstitialAdButton", toggleInterstitialAdButton);
    v.Field("toggleRewardedAdButton", toggleRewardedAdButton);
    v.Field("toggleBannerAdButton", toggleBannerAdButton);
  }

 private:
  // Whether the table's value of the switch reads as on (default 1); a value that is not
  // an integer is logged and reads as on.
  bool ReadSwitch(const char* paramName) const;
};

}  // namespace Talvo::Hestor::Common::Cheats
