// ToggleCheatButton: an on/off button widget that shows its state in its label and in the
// colour of its button's graphic.
#pragma once

#include <string>

#include "platform/app/MathTypes.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Talvo::Hestor::Common::Cheats {

class ToggleCheatButton : public Platform::Component {
  PLATFORM_TYPE_NAME(ToggleCheatButton)

 public:
  std::string onText;
  std::string offText;
  Platform::Color onColor{0, 1, 0, 1};
  Platform::Color offColor{1, 0, 0, 1};
  Platform::Ref<Platform::Text> buttonText;
  Platform::Ref<Platform::Button> button;

  // Replaces both texts without redrawing.
  void SetTexts(const std::string& newOnText, const std::string& newOffText);
  void SetDisplayValue(bool isOn);

  void Reflect(Platform::Visitor& v) override {
    v.Field("onText", onText);
    v.Field("offText", offText);
    v.Field("onColor", onColor);
    v.Field("offColor", offColor);
    v.Field("buttonText", buttonText);
    v.Field("button", button);
  }
};

}  // namespace Talvo::Hestor::Common::Cheats
