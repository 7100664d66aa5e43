// TalvoAds: the advertisement service without a network. It pretends to load one
// interstitial and one rewarded ad after random delays in game time and shows a
// full-screen countdown placeholder when an ad is requested, by event or through the
// interface bus.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ops/Ads/FakeInterstitialAd.h"
#include "ops/Ads/FakeRewardedAd.h"
#include "ops/Ads/IAdvertisement.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"

namespace Talvo::Hestor::Common::Ops {

struct AskLoadedAdCountEvent;
struct InterstitialRequestedEvent;
struct RewardedRequestedEvent;

class TalvoAds final : public Platform::Component, public IAdvertisement {
  PLATFORM_TYPE_NAME(TalvoAds)

 public:
  // Interstitial and rewarded; banners have no count.
  static constexpr int32_t NUM_AD_TYPES = 2;

  // Simulated load time in seconds, both ends included.
  float minAdWaitTime = 10;
  float maxAdWaitTime = 15;
  // Countdowns in whole seconds; the maxima are excluded.
  int32_t minInterstitialShowTime = 3;
  int32_t maxInterstitialShowTime = 10;
  int32_t minRewardedShowTime = 3;
  int32_t maxRewardedShowTime = 15;
  Platform::Ref<FakeInterstitialAd> fakeInterstitialAd;
  Platform::Ref<FakeRewardedAd> fakeRewardedAd;

  // Not supported here: each throws Platform::NotImplementedError and changes nothing.
  void ShowBanner() override;
  void HideBanner() override;
  void ShowRewardedAd(std::function<void()> onAdWatched, std::function<void()> onAdCanceled,
                      std::function<void(int32_t)> onAdFailed,
                      const std::string& description) override;
  void ShowInterstitialAd(std::function<void()> onAdFinished,
                          const std::string& description) override;
  // 0 or 1 for the interstitial and rewarded types; -1 (no count) for any other type.
  int32_t GetNumberOfAds(int32_t adType) override;
  void OnTrackingConsent(bool authorized) override;

  void OnInterstitialRequested(Platform::Object* sender, const InterstitialRequestedEvent& e);
  void OnRewardedRequested(Platform::Object* sender, const RewardedRequestedEvent& e);
  void OnAskLoadedAdCount(Platform::Object* sender,
                          const std::shared_ptr<AskLoadedAdCountEvent>& e);

  const std::array<int32_t, NUM_AD_TYPES>& numberOfLoadedAds() const { return numberOfLoadedAds_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  void StartLoad(int32_t adType);
  Platform::Routine SimulateLoad(int32_t adType, float seconds);

  std::array<int32_t, NUM_AD_TYPES> numberOfLoadedAds_{};
};

}  // namespace Talvo::Hestor::Common::Ops
