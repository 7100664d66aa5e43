// Toggle: an on/off control; a click flips it and shows or hides its check graphic.
#pragma once

#include <vector>

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Platform {

class Toggle final : public Selectable, public IPointerClickHandler {
  PLATFORM_TYPE_NAME(Toggle)

 public:
  // The check mark: enabled exactly while the toggle is on.
  Ref<Graphic> graphic;
  // More graphics shown exactly while on, drawn with the check (an "ON" label over a switch's
  // coloured knob, say).
  std::vector<Ref<Graphic>> onGraphics;
  UIEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Notifies onValueChanged when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(const PointerEventData& eventData) override;
  void OnEnable() override;

  void Reflect(Visitor& v) override;

 private:
  void ShowGraphic();
  bool isOn_ = true;
};

}  // namespace Platform
