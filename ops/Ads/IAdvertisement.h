// The advertisement service as callers see it, found through the interface bus. Ad types
// are 0 interstitial, 1 rewarded, 2 banner; failure codes 0 OK, 1 no loaded ad, 2 failed to
// load, 3 failed to display.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/Utility/FormattedName.h"

namespace Talvo::Hestor::Common::Ops {

class IAdvertisement {
  PLATFORM_TYPE_NAME(IAdvertisement)

 public:
  // Game parameters that switch an ad type on (1) or off (0); the cheat tools read them.
  static constexpr const char* INT_AD_ENABLE_PARAM_NAME = "int_ad_enabled";
  static constexpr const char* REWARDED_AD_ENABLE_PARAM_NAME = "rw_ad_enabled";
  static constexpr const char* BANNER_AD_ENABLE_PARAM_NAME = "banner_ad_enabled";

  virtual ~IAdvertisement() = default;

  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  // Any callback may be empty.
  virtual void ShowRewardedAd(std::function<void()> onAdWatched, std::function<void()> onAdCanceled,
                              std::function<void(int32_t)> onAdFailed,
                              const std::string& description) = 0;
  virtual void ShowInterstitialAd(std::function<void()> onAdFinished,
                                  const std::string& description) = 0;
  virtual int32_t GetNumberOfAds(int32_t adType) = 0;
  virtual void OnTrackingConsent(bool authorized) = 0;

 protected:
  IAdvertisement() = default;
  IAdvertisement(const IAdvertisement&) = default;
  IAdvertisement& operator=(const IAdvertisement&) = default;
};

}  // namespace Talvo::Hestor::Common::Ops
