// Button: runs its click callbacks when a pointer that pressed it is released over it.
#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Platform {

class Button final : public Selectable, public IPointerClickHandler {
  PLATFORM_TYPE_NAME(Button)

 public:
  UIEvent<> onClick;

  void OnPointerClick(const PointerEventData& eventData) override;
  // A click from code (keyboard submit, bots): ignored unless active and interactable.
  void Press();

  void Reflect(Visitor& v) override;
};

}  // namespace Platform
