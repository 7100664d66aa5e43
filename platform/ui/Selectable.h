// Selectable: the base of the controls a pointer can press (buttons, toggles,
// drop-downs, input fields). It tints its target graphic for its state and is
// pressable only while interactable and allowed by the canvas groups above it.
#pragma once

#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"

namespace Platform {

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;

  void Reflect(Visitor& v);
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // The graphic tinted for the state (normal, pressed, disabled); may be left empty.
  Ref<Graphic> targetGraphic;
  ColorBlock colors;
  // The control's scale while pressed, relative to its scale at the press (1: unchanged),
  // so that a button gives under the finger.
  float pressedScale = 1;

  // Interactable, and no canvas group above forbids it.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }

  void OnPointerDown(const PointerEventData& eventData) override;
  void OnPointerUp(const PointerEventData& eventData) override;
  void OnEnable() override;
  void OnDisable() override;
  // Canvas groups can change at any time; the tint follows them once per frame.
  void LateUpdate() override;

  void Reflect(Visitor& v) override;

 protected:
  void RefreshTint();

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  void Press();
  void Release();
  // The scale the control had when the press shrank it; set only while shrunk.
  std::optional<Vector3> restScale_;
};

}  // namespace Platform
