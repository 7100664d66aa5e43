// Timekeeper: the cheat menu's stopwatch. It runs in real time, so it keeps going while
// the open menu pauses the game, and can start or pause itself when the menu closes.
#pragma once

#include <cstdint>

#include "devtools/CheatTools/CheatMenuEvents.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace Talvo::Hestor::Common::Cheats {

class Timekeeper : public Platform::Component {
  PLATFORM_TYPE_NAME(Timekeeper)

 public:
  Platform::Ref<Platform::Text> timeLabel;
  Platform::Ref<Platform::Button> startPauseButton;
  Platform::Ref<Platform::Text> startPauseText;
  Platform::Ref<Platform::Button> clearButton;
  Platform::Ref<Platform::Toggle> startWhenMenuClosedToggle;

  void Init() { HandleSubscription(); }
  void HandleSubscription();
  void HandleUnSubscription();
  // Even count: start ("PAUSE"); odd: pause ("START"); then the count goes up.
  void OnStartPauseButtonClicked();
  // Back to stopped at 0, unless the time already is 0.
  void OnClearButtonClicked();
  // "{min:00} : {sec:00}".
  void UpdateTimeLabel(int64_t min, int64_t sec);
  void OnCheatMenuOpened(Platform::Object* sender, const CheatMenuOpenedEvent& e);
  void OnCheatMenuClosed(Platform::Object* sender, const CheatMenuClosedEvent& e);

  void Update() override;

  int32_t startPauseCounter() const { return _startPauseCounter; }
  bool isRunning() const { return _isRunning; }
  double timeInSeconds() const { return _timeInSeconds; }

  void Reflect(Platform::Visitor& v) override {
    v.Field("timeLabel", timeLabel);
    v.Field("startPauseButton", startPauseButton);
    v.Field("startPauseText", startPauseText);
    v.Field("clearButton", clearButton);
    v.Field("startWhenMenuClosedToggle", startWhenMenuClosedToggle);
  }

 private:
  int32_t _startPauseCounter = 0;
  bool _isRunning = false;
  // Summed in double so that long runs keep their seconds exact.
  double _timeInSeconds = 0;
  bool subscribed_ = false;
};

}  // namespace Talvo::Hestor::Common::Cheats
