// The stopwatch's states and label.
#include "devtools/CheatTools/Timekeeper.h"

#include <cmath>

#include "core/EventBus/EventBus.h"
#include "core/Utility/NumberText.h"
#include "platform/engine/Time.h"

namespace Talvo::Hestor::Common::Cheats {
namespace {
namespace EB = Talvo::Hestor::Common::EventBus;
}

void Timekeeper::HandleSubscription() {
  if (subscribed_) HandleUnSubscription();  // a second Init must not double the handlers
  EB::EventBus<CheatMenuOpenedEvent>::AddListener<&Timekeeper::OnCheatMenuOpened>(this);
  EB::EventBus<CheatMenuClosedEvent>::AddListener<&Timekeeper::OnCheatMenuClosed>(this);
  Platform::Ref<Timekeeper> self(this);
  // Each click looks the stopwatch up through this Ref and does nothing when it yields null, so
  // the handlers never rely on a raw pointer.
  if (Platform::Button* b = startPauseButton.get())
    b->onClick.AddListener([self] {
      if (Timekeeper* t = self.get()) t->OnStartPauseButtonClicked();
    });
  if (Platform::Button* b = clearButton.get())
    b->onClick.AddListener([self] {
      if (Timekeeper* t = self.get()) t->OnClearButtonClicked();
    });
  subscribed_ = true;
}

// The click lambdas are not kept anywhere, so they cannot be removed one by one. Both buttons are
// emptied instead, which also drops listeners that other code added to them.
void Timekeeper::HandleUnSubscription() {
  EB::EventBus<CheatMenuOpenedEvent>::RemoveListener<&Timekeeper::OnCheatMenuOpened>(this);
  EB::EventBus<CheatMenuClosedEvent>::RemoveListener<&Timekeeper::OnCheatMenuClosed>(this);
  if (Platform::Button* b = startPauseButton.get()) b->onClick.RemoveAllListeners();
  if (Platform::Button* b = clearButton.get()) b->onClick.RemoveAllListeners();
  subscribed_ = false;
}

void Timekeeper::Update() {
  if (!_isRunning) return;
  _timeInSeconds += static_cast<double>(Platform::Time::unscaledDeltaTime());
  // At 125.7 seconds this shows 2 minutes and 5 seconds. Minutes do not roll over into hours: 3725
  // seconds gives 62 and 5.
  UpdateTimeLabel(static_cast<int64_t>(std::floor(_timeInSeconds / 60)),
                  static_cast<int64_t>(std::floor(std::fmod(_timeInSeconds, 60.0))));
}

void Timekeeper::UpdateTimeLabel(int64_t min, int64_t sec) {
  if (Platform::Text* label = timeLabel.get())
    label->SetText(Utility::NumberText::Integer(min, 2) + " : " +
                   Utility::NumberText::Integer(sec, 2));
}

// The label names what the next click will do. Pausing leaves the time as it is, so a later start
// continues from there.
void Timekeeper::OnStartPauseButtonClicked() {
  const bool start = _startPauseCounter % 2 == 0;
  _isRunning = start;
  if (Platform::Text* text = startPauseText.get()) text->SetText(start ? "PAUSE" : "START");
  _startPauseCounter += 1;
}

void Timekeeper::OnClearButtonClicked() {
  if (_timeInSeconds == 0) return;
  // Back to even, so that the next click starts. After a single start the count is 1, and without
  // the reset that click would pause.
  _startPauseCounter = 0;
  _timeInSeconds = 0;
  _isRunning = false;
  if (Platform::Text* text = startPauseText.get()) text->SetText("START");
  UpdateTimeLabel(0, 0);
}

void Timekeeper::OnCheatMenuOpened(Platform::Object*, const CheatMenuOpenedEvent&) {}

// With the toggle on, closing the menu acts as a click: it starts a stopped stopwatch and pauses a
// running one.
void Timekeeper::OnCheatMenuClosed(Platform::Object*, const CheatMenuClosedEvent&) {
  if (Platform::Toggle* toggle = startWhenMenuClosedToggle.get())
    if (toggle->isOn()) OnStartPauseButtonClicked();
}

}  // namespace Talvo::Hestor::Common::Cheats
