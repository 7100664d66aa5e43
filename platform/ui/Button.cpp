// Button clicks.
#include "platform/ui/Button.h"

namespace Platform {

void Button::OnPointerClick(const PointerEventData&) {
  Press();
}

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace Platform
