// Drawing the on/off state of a cheat switch.
#include "devtools/CheatTools/ToggleCheatButton.h"

namespace Talvo::Hestor::Common::Cheats {

// Draws a switch from the state its caller passes in. That state is not stored, so the owner keeps
// it and calls SetDisplayValue after each change, including a change of texts.
void ToggleCheatButton::SetTexts(const std::string& newOnText, const std::string& newOffText) {
  onText = newOnText;
  offText = newOffText;
}

void ToggleCheatButton::SetDisplayValue(bool isOn) {
  if (Platform::Text* label = buttonText.get()) label->SetText(isOn ? onText : offText);
  // The label and the graphic are drawn independently, so either may be missing.
  if (Platform::Button* b = button.get())
    if (Platform::Graphic* graphic = b->targetGraphic.get())
      graphic->SetColor(isOn ? onColor : offColor);
}

}  // namespace Talvo::Hestor::Common::Cheats
