// Following one pointer.
#include "core/Input/SinglePointerInputHandler.h"

namespace Talvo::Common::Input {

// Passes on the events of a single pointer id: a press is taken only while none is followed, and
// drags and ups of other ids are dropped. Disabling goes through the normal up path.
void SinglePointerInputHandler::OnPointerDown(const Platform::PointerEventData& eventData) {
  if (Input()) return;
  _pointerId = eventData.pointerId;
  OnSinglePointerDown(eventData);
}

void SinglePointerInputHandler::OnDrag(const Platform::PointerEventData& eventData) {
  if (Input() && eventData.pointerId == _pointerId) OnSinglePointerDrag(eventData);
}

void SinglePointerInputHandler::OnPointerUp(const Platform::PointerEventData& eventData) {
  if (!Input() || eventData.pointerId != _pointerId) return;
  // Cleared before the hook runs, so Input() is already false there and a new press can be
  // accepted.
  _pointerId = NullPointerID;
  OnSinglePointerUp(eventData);
}

void SinglePointerInputHandler::OnDisable() {
  if (!Input()) return;
  Platform::PointerEventData up;
  up.pointerId = *_pointerId;
  OnPointerUp(up);
}

}  // namespace Talvo::Common::Input
