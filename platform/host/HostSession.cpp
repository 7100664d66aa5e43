// Routing host events to the runtime, the event system and the app's hooks.
#include "platform/host/HostSession.h"

#include "platform/app/Application.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"

namespace Platform {

// Turns host events into calls on the runtime, the event system, Screen and the hooks, and works
// out each frame's time step. Pausing and resuming share paused_, so a repeated notification has
// no further effect. A resume also clears lastFrame_, which NextStep reads.
HostSession::HostSession(Runtime& runtime, EventSystem* events, Hooks hooks)
    : runtime_(runtime), events_(events), hooks_(std::move(hooks)) {}

void HostSession::Handle(const HostEvent& e) {
  switch (e.kind) {
    case HostEvent::Kind::Input:
      if (events_) events_->Enqueue(e.input);
      break;
    case HostEvent::Kind::Quit:
      quit_ = true;
      Application::Quit();
      break;
    case HostEvent::Kind::Pause:
      if (paused_) break;
      paused_ = true;
      runtime_.SetPaused(true);
      if (hooks_.pauseAudio) hooks_.pauseAudio(true);
      if (hooks_.save) hooks_.save();
      break;
    case HostEvent::Kind::Resume:
      if (!paused_) break;
      paused_ = false;
      lastFrame_.reset();  // the time spent away is not played
      if (hooks_.pauseAudio) hooks_.pauseAudio(false);
      runtime_.SetPaused(false);
      break;
    case HostEvent::Kind::Resize:
      Screen::SetSize(e.width, e.height);
      break;
    case HostEvent::Kind::ContextLost:
      if (hooks_.contextLost) hooks_.contextLost();
      break;
  }
}

double HostSession::NextStep(double now) {
  // With no previous frame, at the start or after a resume, the fixed step stands in. Calls at
  // 10.0 and 10.5 give 0.5 for the second.
  double step = lastFrame_ ? now - *lastFrame_ : runtime_.options().fixedStep;
  lastFrame_ = now;
  return step < 0 ? 0 : step;
}

}  // namespace Platform
