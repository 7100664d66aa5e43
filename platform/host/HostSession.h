// HostSession: what every host does with its events, apart from the window itself —
// input goes to the event system, a size change to Screen, and going to the background
// pauses the simulation and the sound and saves the settings; coming back resumes
// without running the missed time.
#pragma once

#include <functional>
#include <optional>

#include "platform/host/HostEvent.h"

namespace Platform {

class Runtime;
class EventSystem;

class HostSession {
 public:
  struct Hooks {
    // Called with true when the app goes to the background and false when it returns.
    std::function<void(bool paused)> pauseAudio;
    // Called when the app goes to the background (the settings store saves here).
    std::function<void()> save;
    // Called when the GL context must be rebuilt.
    std::function<void()> contextLost;
  };

  HostSession(Runtime& runtime, EventSystem* events, Hooks hooks);

  void Handle(const HostEvent& event);

  bool paused() const { return paused_; }
  bool quitRequested() const { return quit_; }

  // The unscaled step of the next frame from a monotonic clock in seconds: the time
  // since the previous frame, counted from the resume after a pause.
  double NextStep(double now);

 private:
  Runtime& runtime_;
  EventSystem* events_;
  Hooks hooks_;
  bool paused_ = false;
  bool quit_ = false;
  std::optional<double> lastFrame_;
};

}  // namespace Platform
