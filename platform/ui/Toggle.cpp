// Toggle state and its check graphic.
#include "platform/ui/Toggle.h"

#include "platform/ui/UIEventField.h"

namespace Platform {

// Keeps isOn_ and the graphics that show it in step: every setter ends in ShowGraphic, and
// OnEnable repeats it for a value loaded straight into the member. Clicks go through SetIsOn, so
// they notify as code does.
void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  // The graphics change before the listeners run, so a listener already sees the new state.
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
  for (const Ref<Graphic>& r : onGraphics)
    if (Graphic* g = r.get()) g->SetEnabled(isOn_);
}

void Toggle::Reflect(Visitor& v) {
  Selectable::Reflect(v);
  v.Field("graphic", graphic);
  v.Field("onGraphics", onGraphics);
  v.Field("onValueChanged", onValueChanged);
  // The check graphic follows from OnEnable, without notifying.
  v.Field("isOn", isOn_);
  v.Method("SetIsOn", &Toggle::SetIsOn);
}

}  // namespace Platform
