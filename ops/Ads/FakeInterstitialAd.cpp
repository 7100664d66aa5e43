// The interstitial placeholder's countdown.
#include "ops/Ads/FakeInterstitialAd.h"

#include <cmath>
#include <utility>

#include "core/Utility/NumberText.h"
#include "platform/app/Log.h"
#include "platform/engine/SceneObject.h"

namespace Talvo::Hestor::Common::Ops {

// Runs a timed screen that counts down on a label and then calls back. Display stores the callback
// and starts the Countdown routine, which steps an AdCountdown until no time is left. countdown_
// tells whether a run is in progress, and onEnd_ is emptied before its callback is called, so one
// callback cannot run twice.
std::string CountdownLabel(float remaining) {
  return Utility::NumberText::Float(remaining);
}

float CountdownStep(float fakeTimeResolution, const Platform::Component& screen) {
  // NaN already fails the comparison with 0; infinity passes it and needs isfinite, since such a
  // step would never finish waiting.
  if (fakeTimeResolution > 0 && std::isfinite(fakeTimeResolution)) return fakeTimeResolution;
  Platform::Log::Error("Failed to count down on '" + screen.name() + "': fakeTimeResolution is " +
                       Utility::NumberText::Float(fakeTimeResolution) +
                       ", not a positive number of seconds. Counting in steps of 1.");
  return 1;
}

void FakeInterstitialAd::Display(float duration, std::function<void()> onEnd) {
  if (countdown_.IsRunning()) {
    StopRoutine(countdown_);
    countdown_ = {};
    if (auto earlier = std::exchange(onEnd_, nullptr)) earlier();
  }
  onEnd_ = std::move(onEnd);
  sceneObject().SetActive(true);
  countdown_ = StartRoutine(Countdown(duration));
}

bool FakeInterstitialAd::IsShowing() const {
  return countdown_.IsRunning() && sceneObject().activeInHierarchy();
}

Platform::Routine FakeInterstitialAd::Countdown(float duration) {
  // With duration 2.5 and step 1 the label shows 2.5, 1.5, 0.5 and -0.5, so the screen closes
  // after 3 seconds, not 2.5.
  for (AdCountdown c(duration, CountdownStep(fakeTimeResolution, *this)); c.Show(countdownText.get());
       c.Advance())
    co_await Platform::WaitForSeconds{c.step()};
  // Handle, screen and onEnd_ are reset before the callback runs, so it may call Display again
  // without finding a countdown that still looks active.
  countdown_ = {};
  sceneObject().SetActive(false);
  if (auto end = std::exchange(onEnd_, nullptr)) end();
}

void FakeInterstitialAd::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("fakeTimeResolution", fakeTimeResolution);
  v.Field("countdownText", countdownText);
}

}  // namespace Talvo::Hestor::Common::Ops
