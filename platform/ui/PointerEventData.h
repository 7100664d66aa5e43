// What a pointer handler learns about one pointer: which pointer, where it is now and
// where it went down (pixels, origin bottom-left), and what it pressed and drags.
#pragma once

#include <cstdint>

#include "platform/app/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace Platform {

struct PointerEventData {
  // Mouse buttons are -1 (left), -2 (right), -3 (middle); fingers count up from 0.
  int32_t pointerId = 0;
  Vector2 position{0, 0};
  Vector2 pressPosition{0, 0};
  // Movement since the previous event of this pointer.
  Vector2 delta{0, 0};
  // The element under the pointer at this event, the one that took the press and
  // the one that receives drags.
  Ref<SceneObject> pointerCurrentRaycast;
  Ref<SceneObject> pointerPress;
  Ref<SceneObject> pointerDrag;
  bool dragging = false;
  // Cleared once a drag goes to a different element than the press, so the release
  // does not also count as a click.
  bool eligibleForClick = false;
};

}  // namespace Platform
