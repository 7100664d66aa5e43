// Input: the key state game code reads each frame ("was space pressed in this
// frame"), from the current event system. Everything reads false without one.
#pragma once

#include "platform/ui/InputEvent.h"

namespace Platform {

class Input {
 public:
  static bool GetKeyDown(Key key);
  static bool GetKey(Key key);
  static bool GetKeyUp(Key key);
  // Pointers (fingers and mouse buttons) held down now.
  static int touchCount();
};

}  // namespace Platform
