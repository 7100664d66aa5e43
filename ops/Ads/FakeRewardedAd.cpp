// The rewarded placeholder's countdown and its two buttons.
#include "ops/Ads/FakeRewardedAd.h"

#include <utility>

#include "ops/Ads/FakeInterstitialAd.h"
#include "platform/engine/SceneObject.h"

namespace Talvo::Hestor::Common::Ops {

// Runs a countdown screen that ends as watched or refused. Display stores both callbacks and
// starts Countdown; after that the timer and the two click handlers compete to end the ad. The
// first to do so hides the screen and takes its own callback, which also drops the other one.
// showing_ marks an ad that has not ended yet and lets the click handlers ignore later clicks.
void FakeRewardedAd::Display(float duration, std::function<void()> watched,
                             std::function<void()> refused) {
  if (showing_) OnRefuseButtonClicked();
  onWatched = std::move(watched);
  onRefused = std::move(refused);
  showing_ = true;
  sceneObject().SetActive(true);
  countdown_ = StartRoutine(Countdown(duration));
}

bool FakeRewardedAd::IsShowing() const {
  return showing_ && sceneObject().activeInHierarchy();
}

void FakeRewardedAd::OnQuickWatchButtonClicked() {
  // Read before Hide, which clears the flag. The callback runs after Hide, so it can open the next
  // ad on a closed screen.
  const bool wasShowing = showing_;
  Hide();
  if (!wasShowing) return;  // a second click of the frame, or a click on a closed screen
  if (auto watched = TakeWatched()) watched();
}

void FakeRewardedAd::OnRefuseButtonClicked() {
  const bool wasShowing = showing_;
  Hide();
  if (!wasShowing) return;
  if (auto refused = TakeRefused()) refused();
}

Platform::Routine FakeRewardedAd::Countdown(float duration) {
  for (AdCountdown c(duration, CountdownStep(fakeTimeResolution, *this)); c.Show(countdownText.get());
       c.Advance())
    co_await Platform::WaitForSeconds{c.step()};
  // Must come before Hide, which switches activeSelf off and would lose the reward. A screen
  // already switched off by its own flag gives no watched callback.
  std::function<void()> watched = sceneObject().activeSelf() ? TakeWatched() : nullptr;
  // Emptied first so that Hide does not stop the very routine that is calling it.
  countdown_ = {};
  Hide();
  if (watched) watched();
}

void FakeRewardedAd::Hide() {
  showing_ = false;
  sceneObject().SetActive(false);
  if (countdown_) {
    StopRoutine(countdown_);
    countdown_ = {};
  }
}

std::function<void()> FakeRewardedAd::TakeWatched() {
  onRefused = nullptr;
  return std::exchange(onWatched, nullptr);
}

std::function<void()> FakeRewardedAd::TakeRefused() {
  onWatched = nullptr;
  return std::exchange(onRefused, nullptr);
}

void FakeRewardedAd::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("fakeTimeResolution", fakeTimeResolution);
  v.Field("countdownText", countdownText);
  v.Method("OnQuickWatchButtonClicked", &FakeRewardedAd::OnQuickWatchButtonClicked);
  v.Method("OnRefuseButtonClicked", &FakeRewardedAd::OnRefuseButtonClicked);
}

}  // namespace Talvo::Hestor::Common::Ops
