// FakeRewardedAd: the full-screen placeholder of a rewarded ad. It counts down like the
// interstitial one and ends exactly once: watched (the countdown ran out, or the
// quick-watch button) or refused (the refuse button).
#pragma once

#include <functional>

#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Text.h"

namespace Talvo::Hestor::Common::Ops {

class FakeRewardedAd final : public Platform::Component {
  PLATFORM_TYPE_NAME(FakeRewardedAd)

 public:
  float fakeTimeResolution = 1;
  Platform::Ref<Platform::Text> countdownText;
  // The callbacks of the ad being shown (either may be empty).
  std::function<void()> onWatched;
  std::function<void()> onRefused;

  // An ad still showing is refused first, so that each shown ad ends exactly once.
  void Display(float duration, std::function<void()> watched, std::function<void()> refused);
  bool IsShowing() const;

  // Click handlers of the screen's two buttons.
  void OnQuickWatchButtonClicked();
  void OnRefuseButtonClicked();

  void Reflect(Platform::Visitor& v) override;

 private:
  Platform::Routine Countdown(float duration);
  // Deactivates the screen and stops the countdown, if any.
  void Hide();
  // The callbacks of the ad that ends now; none are left for a second end.
  std::function<void()> TakeWatched();
  std::function<void()> TakeRefused();

  Platform::RoutineHandle countdown_;
  bool showing_ = false;
};

}  // namespace Talvo::Hestor::Common::Ops
