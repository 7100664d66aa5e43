// What the host makes of one window-system event: input for the event system, or a
// change of the application's state (quit, background, size, lost GL context).
#pragma once

#include "platform/ui/InputEvent.h"

namespace Platform {

struct HostEvent {
  enum class Kind { Input, Quit, Pause, Resume, Resize, ContextLost };
  Kind kind = Kind::Input;
  InputEvent input;
  // Resize: the new drawable size in pixels.
  int width = 0;
  int height = 0;
};

}  // namespace Platform
