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

  // The primary pointer (the mouse, or the first finger down), as of this frame's input:
  // pressed this frame, released this frame, held, and its position in pixels from the
  // bottom-left (where it was pressed on the frame of the press).
  //   if (Input::GetPointerDown() && Input::pointerPosition().x < 100) CountCornerTap();
  static bool GetPointerDown();
  static bool GetPointerUp();
  static bool GetPointer();
  static Vector2 pointerPosition();
  // The same under the mouse's names; button 0 is the primary pointer, others read false.
  static bool GetMouseButtonDown(int button) { return button == 0 && GetPointerDown(); }
  static bool GetMouseButtonUp(int button) { return button == 0 && GetPointerUp(); }
  static bool GetMouseButton(int button) { return button == 0 && GetPointer(); }
  static Vector2 mousePosition() { return pointerPosition(); }
};

}  // namespace Platform
