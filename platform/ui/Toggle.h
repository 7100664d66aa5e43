// Toggle: an on/off control; a click flips it and shows or hides its check graphic.
#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Platform {

class Toggle final : public Selectable, public IPointerClickHandler {
  PLATFORM_TYPE_NAME(Toggle)

 public:
  // The check mark: enabled exactly while the toggle is on.
  Ref<Graphic> graphic;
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
