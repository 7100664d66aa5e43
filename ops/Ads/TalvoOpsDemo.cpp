// The demo screen of the simulated ads.
#include "ops/Ads/TalvoOpsDemo.h"

#include "core/EventBus/EventBus.h"
#include "core/Utility/NumberText.h"
#include "ops/Ads/Events/AdReadyEvent.h"
#include "ops/Ads/Events/AdShownEvent.h"
#include "ops/Ads/Events/InterstitialRequestedEvent.h"
#include "ops/Ads/Events/RewardedRequestedEvent.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace Talvo::Hestor::Common::Ops {
namespace {

namespace EB = Common::EventBus;

// Drives a demo screen that requests ads and reacts to their results through the event bus. Update
// runs a timer that requests an interstitial when it reaches zero, while the request methods can
// also be called directly. Each request switches its button off, and AdReadyEvent or AdShownEvent
// for that type switches it on again. A watched rewarded ad raises currentLevel and restarts the
// interstitial timer.
void SetInteractable(const Platform::Ref<Platform::Button>& button, bool interactable) {
  if (Platform::Button* b = button.get()) b->SetInteractable(interactable);
}

}  // namespace

void TalvoOpsDemo::OnEnable() {
  EB::EventBus<AdReadyEvent>::AddListener<&TalvoOpsDemo::OnAdReady>(this);
  EB::EventBus<AdShownEvent>::AddListener<&TalvoOpsDemo::OnAdShown>(this);
}

void TalvoOpsDemo::OnDisable() {
  EB::EventBus<AdReadyEvent>::RemoveListener<&TalvoOpsDemo::OnAdReady>(this);
  EB::EventBus<AdShownEvent>::RemoveListener<&TalvoOpsDemo::OnAdShown>(this);
}

void TalvoOpsDemo::OnStart() {
  // Without this the timer would start at its default of 0 and the first Update would request an
  // ad at once.
  interstitialCountdownTime = interstitialPeriod;
  currentLevel = 0;
  // Both buttons stay off until an event reports an ad of their type.
  SetInteractable(requestInterstitialButton, false);
  SetInteractable(requestRewardedButton, false);
  SetWarningShown(false);
}

void TalvoOpsDemo::Update() {
  interstitialCountdownTime -= Platform::Time::deltaTime();
  // The timer is not reset here but when an interstitial ends or a rewarded ad has been watched.
  // Until then it runs on below zero and a request goes out every frame; those made while no ad is
  // loaded have no effect on the timer.
  if (interstitialCountdownTime <= 0) RequestInterstitial();
  if (Platform::Text* label = interstitialCounterText.get()) {
    label->SetText("Insterstitial in: " + Utility::NumberText::Float(interstitialCountdownTime));
  }
}

void TalvoOpsDemo::RequestInterstitial() {
  // The callback can run seconds later, when this component may be gone; the Ref then yields null
  // and the callback does nothing, where a captured this would dangle.
  Platform::Ref<TalvoOpsDemo> self(this);
  EB::EventBus<InterstitialRequestedEvent>::Emit(this, InterstitialRequestedEvent(
                                                           [self] {
                                                             if (TalvoOpsDemo* demo = self.get())
                                                               demo->interstitialCountdownTime =
                                                                   demo->interstitialPeriod;
                                                           },
                                                           [](int32_t) {}, ""));
  SetInteractable(requestInterstitialButton, false);
}

// The three callbacks cover watched, canceled and failed. Canceling gives no level, and a failure
// shows the warning just for RW_NO_LOADED_AD; other codes are ignored.
void TalvoOpsDemo::RequestRewarded() {
  Platform::Ref<TalvoOpsDemo> self(this);
  EB::EventBus<RewardedRequestedEvent>::Emit(
      this, RewardedRequestedEvent(
                [self] {
                  if (TalvoOpsDemo* demo = self.get()) demo->OnRewardedWatched();
                },
                [] {},
                [self](int32_t code) {
                  TalvoOpsDemo* demo = self.get();
                  if (demo && code == RewardedRequestedEvent::RW_NO_LOADED_AD)
                    demo->SetWarningShown(true);
                },
                ""));
  SetInteractable(requestRewardedButton, false);
}

void TalvoOpsDemo::OnRewardedWatched() {
  ++currentLevel;
  if (Platform::Text* label = upgradeLevelText.get())
    label->SetText("Upgrade level " + Utility::NumberText::Integer(currentLevel));
  // Gives the player a full period after a rewarded ad: with 4 seconds left and the default
  // period, the timer goes back to 20.
  interstitialCountdownTime = interstitialPeriod;
}

void TalvoOpsDemo::ShowAdNotReadyError() {
  SetWarningShown(true);
  StartRoutine(HideWarningLater(adNotReadyWarningDuration));
}

Platform::Routine TalvoOpsDemo::HideWarningLater(float seconds) {
  co_await Platform::WaitForSeconds{seconds};
  SetWarningShown(false);
}

// Switches the label's whole scene object on or off and leaves its text alone; without a label
// nothing happens.
void TalvoOpsDemo::SetWarningShown(bool shown) {
  if (Platform::Text* label = adNotLoadedYetText.get()) label->sceneObject().SetActive(shown);
}

void TalvoOpsDemo::OnAdReady(Platform::Object* /*sender*/, const AdReadyEvent& e) {
  EnableButtonFor(e.adType);
}

void TalvoOpsDemo::OnAdShown(Platform::Object* /*sender*/, const AdShownEvent& e) {
  EnableButtonFor(e.adType);
}

// A type that is neither of these two, such as a banner, leaves both buttons as they are.
void TalvoOpsDemo::EnableButtonFor(int32_t adType) {
  if (adType == AdReadyEvent::INT_AD) SetInteractable(requestInterstitialButton, true);
  if (adType == AdReadyEvent::REWARDED_AD) SetInteractable(requestRewardedButton, true);
}

// currentLevel and interstitialCountdownTime are left out because OnStart sets both. The methods
// are registered by name, so a rename must change the string and the pointer together with
// whatever refers to that name.
void TalvoOpsDemo::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("interstitialPeriod", interstitialPeriod);
  v.Field("adNotReadyWarningDuration", adNotReadyWarningDuration);
  v.Field("requestInterstitialButton", requestInterstitialButton);
  v.Field("requestRewardedButton", requestRewardedButton);
  v.Field("upgradeLevelText", upgradeLevelText);
  v.Field("interstitialCounterText", interstitialCounterText);
  v.Field("adNotLoadedYetText", adNotLoadedYetText);
  v.Method("RequestInterstitial", &TalvoOpsDemo::RequestInterstitial);
  v.Method("RequestRewarded", &TalvoOpsDemo::RequestRewarded);
  v.Method("ShowAdNotReadyError", &TalvoOpsDemo::ShowAdNotReadyError);
}

}  // namespace Talvo::Hestor::Common::Ops
