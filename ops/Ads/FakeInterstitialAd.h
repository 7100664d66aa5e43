// FakeInterstitialAd: the full-screen placeholder of an interstitial ad. It shows itself
// for a number of seconds of game time, counting down on a label, then hides and calls
// back.
#pragma once

#include <functional>
#include <string>

#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Text.h"

namespace Talvo::Hestor::Common::Ops {

class FakeInterstitialAd final : public Platform::Component {
  PLATFORM_TYPE_NAME(FakeInterstitialAd)

 public:
  // The countdown step, seconds.
  float fakeTimeResolution = 1;
  Platform::Ref<Platform::Text> countdownText;

  // Shows the screen; `onEnd` (may be empty) runs when the countdown has run out. A
  // countdown still running ends at once, with its own callback, so no caller waits forever.
  void Display(float duration, std::function<void()> onEnd);
  bool IsShowing() const;

  void Reflect(Platform::Visitor& v) override;

 private:
  Platform::Routine Countdown(float duration);

  std::function<void()> onEnd_;
  Platform::RoutineHandle countdown_;
};

// The label text of a countdown: "5", "0.5", "-0.25" (plain decimals).
std::string CountdownLabel(float remaining);

// Seconds of game time a countdown waits per step: a step that is not positive would
// never end the countdown, so it counts in whole seconds instead.
float CountdownStep(float fakeTimeResolution, const Platform::Component& screen);

// The countdown both fake ad screens show: the time left on a label, one step of game time
// after another until none is left.
//   for (AdCountdown c(duration, step); c.Show(label); c.Advance())
//     co_await Platform::WaitForSeconds{c.step()};
class AdCountdown {
 public:
  AdCountdown(float duration, float step) : remaining_(duration), step_(step) {}
  // Shows the time left on `label` (when there is one); false once it has run out.
  bool Show(Platform::Text* label) const {
    if (label) label->SetText(CountdownLabel(remaining_));
    return remaining_ > 0;
  }
  void Advance() { remaining_ -= step_; }
  float step() const { return step_; }

 private:
  float remaining_;
  float step_;
};

}  // namespace Talvo::Hestor::Common::Ops
