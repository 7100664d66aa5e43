// Pressed state, interactability and the state tint of the controls.
#include "platform/ui/Selectable.h"

#include "platform/assets/Visitor.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"

namespace Platform {

// Turns pointer events, the control's own switch and the canvas groups' verdict into a pressed
// flag, a scale and a tint. Press and Release alone change the pressed state and the scale.
// RefreshTint works the colour out afresh from the current state, so it runs after the change it
// has to show.
void Selectable::SetInteractable(bool interactable) {
  interactable_ = interactable;
  if (!interactable) Release();
  RefreshTint();
}

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::AllowsInteraction(sceneObject());
}

void Selectable::OnPointerDown(const PointerEventData&) {
  if (!IsInteractable()) return;
  Press();
  if (EventSystem* events = EventSystem::current()) events->SetSelectedGameObject(&sceneObject());
  RefreshTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
  // No IsInteractable check here: a press has to end even if a canvas group began to block the
  // control meanwhile.
  Release();
  RefreshTint();
}

void Selectable::Press() {
  pressed_ = true;
  // A second press before a release must not save the shrunk scale as the rest scale, or the
  // control would never regain its size.
  if (pressedScale == 1 || restScale_) return;
  restScale_ = transform().localScale();
  // With pressedScale 0.9, a scale of (2, 2, 1) becomes (1.8, 1.8, 1); Release writes the saved
  // (2, 2, 1) back.
  transform().SetLocalScale(*restScale_ * Vector3(pressedScale, pressedScale, 1));
}

void Selectable::Release() {
  pressed_ = false;
  if (!restScale_) return;
  transform().SetLocalScale(*restScale_);
  restScale_.reset();
}

void Selectable::OnEnable() {
  RefreshTint();
}

void Selectable::OnDisable() {
  Release();
  if (Graphic* g = targetGraphic.get()) g->SetTint(Color::white());
}

void Selectable::LateUpdate() {
  RefreshTint();
}

void Selectable::RefreshTint() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  // Disabled is tested first, so it wins over a press still held.
  Color c = !IsInteractable() ? colors.disabledColor
            : pressed_        ? colors.pressedColor
                              : colors.normalColor;
  float m = colors.colorMultiplier;
  g->SetTint({c.r * m, c.g * m, c.b * m, c.a * m});
}

void ColorBlock::Reflect(Visitor& v) {
  v.Field("normalColor", normalColor);
  v.Field("pressedColor", pressedColor);
  v.Field("disabledColor", disabledColor);
  v.Field("colorMultiplier", colorMultiplier);
}

void Selectable::Reflect(Visitor& v) {
  Component::Reflect(v);
  // Straight into the member: the tint follows from OnEnable once the control is alive.
  v.Field("interactable", interactable_);
  v.Field("targetGraphic", targetGraphic);
  v.Field("colors", colors);
  v.Field("pressedScale", pressedScale);
  v.Method("SetInteractable", &Selectable::SetInteractable);
}

}  // namespace Platform
