// The simulated load cycle per ad type and the request handling of the ad service.
#include "ops/Ads/TalvoAds.h"

#include <utility>

#include "core/EventBus/EventBus.h"
#include "core/InterfaceBus/InterfaceBus.h"
#include "ops/Ads/Events/AdReadyEvent.h"
#include "ops/Ads/Events/AskLoadedAdCountEvent.h"
#include "ops/Ads/Events/InterstitialRequestedEvent.h"
#include "ops/Ads/Events/RewardedRequestedEvent.h"
#include "platform/app/Log.h"
#include "platform/app/Random.h"
#include "platform/engine/Errors.h"
#include "platform/engine/SceneObject.h"

namespace Talvo::Hestor::Common::Ops {
namespace {

namespace EB = Common::EventBus;
using AskBus = EB::EventBus<std::shared_ptr<AskLoadedAdCountEvent>>;

// Keeps a count of loaded ads per type and moves it through a cycle of load, ready, show and load
// again. OnStart begins one load for each of the two types; a finished load raises the count and
// emits AdReadyEvent, and a successful show lowers it and begins the next load. Requests come as
// events or through the registered IAdvertisement, and both ways end in the same Show methods. The
// ad type serves directly as the index into numberOfLoadedAds_.
constexpr int32_t kInterstitial = 0;
constexpr int32_t kRewarded = 1;
constexpr int32_t kNoLoadedAd = 1;
constexpr int32_t kFailedToDisplay = 3;

}  // namespace

void TalvoAds::ShowBanner() {
  throw Platform::NotImplementedError(
      "Failed to show a banner on '" + sceneObject().name() +
      "': TalvoAds does not simulate banners. Leave banners to the publisher's service.");
}

void TalvoAds::HideBanner() {
  throw Platform::NotImplementedError(
      "Failed to hide a banner on '" + sceneObject().name() +
      "': TalvoAds does not simulate banners. Leave banners to the publisher's service.");
}

// Without a loaded ad or a screen this returns without calling onAdFinished, so a caller must not
// count on the callback for every request.
void TalvoAds::ShowInterstitialAd(std::function<void()> onAdFinished,
                                  const std::string& /*description*/) {
  if (numberOfLoadedAds_[kInterstitial] < 1) return;
  FakeInterstitialAd* screen = fakeInterstitialAd.get();
  if (!screen) {
    // The ad stays loaded for a request after the scene has been mended.
    Platform::Log::Error("Failed to show the interstitial ad of '" + sceneObject().name() +
                         "': TalvoAds.fakeInterstitialAd is not set. Point it at the "
                         "interstitial placeholder screen.");
    return;
  }
  // The upper bound is excluded: the defaults 3 and 10 give 3 to 9 seconds.
  const int32_t seconds = Platform::Random::Range(minInterstitialShowTime, maxInterstitialShowTime);
  screen->Display(static_cast<float>(seconds), std::move(onAdFinished));
  // Goes from 1 to 0, so further requests stop at the first check until the load started below has
  // finished. With the default times that takes at least 10 seconds, longer than the longest
  // countdown of 9.
  --numberOfLoadedAds_[kInterstitial];
  StartLoad(kInterstitial);
}

// Once the screen has accepted the ad, the outcome is onAdWatched or onAdCanceled; onAdFailed is
// used just for the two early exits, with code 1 when nothing is loaded and code 3 when there is
// no screen.
void TalvoAds::ShowRewardedAd(std::function<void()> onAdWatched, std::function<void()> onAdCanceled,
                              std::function<void(int32_t)> onAdFailed,
                              const std::string& /*description*/) {
  if (numberOfLoadedAds_[kRewarded] < 1) {
    if (onAdFailed) onAdFailed(kNoLoadedAd);
    return;
  }
  FakeRewardedAd* screen = fakeRewardedAd.get();
  if (!screen) {
    Platform::Log::Error("Failed to show the rewarded ad of '" + sceneObject().name() +
                         "': TalvoAds.fakeRewardedAd is not set. Point it at the rewarded "
                         "placeholder screen.");
    // Leaves before the count is lowered, so the ad stays loaded and no new load begins.
    if (onAdFailed) onAdFailed(kFailedToDisplay);
    return;
  }
  const int32_t seconds = Platform::Random::Range(minRewardedShowTime, maxRewardedShowTime);
  screen->Display(static_cast<float>(seconds), std::move(onAdWatched), std::move(onAdCanceled));
  --numberOfLoadedAds_[kRewarded];
  StartLoad(kRewarded);
}

int32_t TalvoAds::GetNumberOfAds(int32_t adType) {
  // Also guards the array index: type 2, the banner, would read past the two entries.
  if (adType < 0 || adType >= NUM_AD_TYPES) return AskLoadedAdCountEvent::NO_AD_COUNT_RESPONSE;
  return numberOfLoadedAds_[static_cast<size_t>(adType)];
}

// The answer is logged and changes nothing in how ads load or show.
void TalvoAds::OnTrackingConsent(bool authorized) {
  Platform::Log::Info(std::string("Talvo ops, User authorized app tracking: ") +
                      (authorized ? "True" : "False"));
}

void TalvoAds::OnInterstitialRequested(Platform::Object* /*sender*/,
                                       const InterstitialRequestedEvent& e) {
  ShowInterstitialAd(e.onInterstitialEnd, e.description);
}

void TalvoAds::OnRewardedRequested(Platform::Object* /*sender*/, const RewardedRequestedEvent& e) {
  ShowRewardedAd(e.onRewardedWatched, e.onRewardedCanceled, e.onRewardedFailed, e.description);
}

// The answer is written into the event object itself, which the asker shares through the pointer
// and can read afterwards.
void TalvoAds::OnAskLoadedAdCount(Platform::Object* /*sender*/,
                                  const std::shared_ptr<AskLoadedAdCountEvent>& e) {
  if (!e) return;
  // Types without a count keep the no-response value.
  if (e->adType < 0 || e->adType >= NUM_AD_TYPES) return;
  e->numberOfLoadedAdsResult = GetNumberOfAds(e->adType);
}

// Each registration here has its counterpart in OnDisable; a listener added to one must be added
// to the other.
void TalvoAds::OnEnable() {
  EB::EventBus<InterstitialRequestedEvent>::AddListener<&TalvoAds::OnInterstitialRequested>(this);
  EB::EventBus<RewardedRequestedEvent>::AddListener<&TalvoAds::OnRewardedRequested>(this);
  AskBus::AddListener<&TalvoAds::OnAskLoadedAdCount>(this);
  InterfaceBus::InterfaceBus<IAdvertisement>::Register(this, 0);
}

void TalvoAds::OnDisable() {
  EB::EventBus<InterstitialRequestedEvent>::RemoveListener<&TalvoAds::OnInterstitialRequested>(
      this);
  EB::EventBus<RewardedRequestedEvent>::RemoveListener<&TalvoAds::OnRewardedRequested>(this);
  AskBus::RemoveListener<&TalvoAds::OnAskLoadedAdCount>(this);
  InterfaceBus::InterfaceBus<IAdvertisement>::Remove(this);
}

void TalvoAds::OnStart() {
  // Cleared before the loads begin, so each type starts at 0 and reaches 1 when its first load
  // ends.
  numberOfLoadedAds_ = {};
  StartLoad(kInterstitial);
  StartLoad(kRewarded);
}

// Draws a new delay for each load, so the two types become ready independently of each other.
void TalvoAds::StartLoad(int32_t adType) {
  StartRoutine(SimulateLoad(adType, Platform::Random::Range(minAdWaitTime, maxAdWaitTime)));
}

Platform::Routine TalvoAds::SimulateLoad(int32_t adType, float seconds) {
  co_await Platform::WaitForSeconds{seconds};
  // Raised before the event goes out, so a listener that reacts to AdReadyEvent by asking for the
  // count or requesting the ad finds it loaded.
  ++numberOfLoadedAds_[static_cast<size_t>(adType)];
  Platform::Log::Info("Ad ready");
  EB::EventBus<AdReadyEvent>::Emit(this, AdReadyEvent(adType));
}

// numberOfLoadedAds_ is left out because OnStart rebuilds it.
void TalvoAds::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("minAdWaitTime", minAdWaitTime);
  v.Field("maxAdWaitTime", maxAdWaitTime);
  v.Field("minInterstitialShowTime", minInterstitialShowTime);
  v.Field("maxInterstitialShowTime", maxInterstitialShowTime);
  v.Field("minRewardedShowTime", minRewardedShowTime);
  v.Field("maxRewardedShowTime", maxRewardedShowTime);
  v.Field("fakeInterstitialAd", fakeInterstitialAd);
  v.Field("fakeRewardedAd", fakeRewardedAd);
}

}  // namespace Talvo::Hestor::Common::Ops
