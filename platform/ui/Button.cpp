// Button clicks.
#include "platform/ui/Button.h"

#include "platform/ui/UIEventField.h"

namespace Platform {

// Routes a delivered click and a call from code through the same Press, so neither can invoke
// onClick on an inactive or non-interactable button.
void Button::OnPointerClick(const PointerEventData&) {
  Press();
}

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::Reflect(Visitor& v) {
  Selectable::Reflect(v);
  v.Field("onClick", onClick);
  v.Method("Press", &Button::Press);
}

}  // namespace Platform
