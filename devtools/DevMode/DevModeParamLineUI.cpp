// Showing and saving one dev-mode value.
#include "devtools/DevMode/DevModeParamLineUI.h"

#include "core/Utility/NumberText.h"
#include "devtools/Common/TextParsing.h"
#include "platform/app/Log.h"

namespace Talvo::Hestor::Common::DevMode {

// Shows one parameter and turns the typed text back into a number on saving. DisplayValue has to
// come first, because it stores the name that OnSaveButtonClicked passes on. The line does not
// store the number itself; that is left to the listeners of onValueSaved. Label, field and error
// text are each skipped when unset.
void DevModeParamLineUI::DisplayValue(const std::string& paramName, float paramValue) {
  paramName_ = paramName;
  if (Platform::Text* label = paramNameText.get()) label->SetText(paramName);
  if (Platform::InputField* field = paramValueInputField.get())
    field->SetTextWithoutNotify(Utility::NumberText::Float(paramValue));
  if (Platform::Text* error = errorText.get()) error->SetText("");
}

void DevModeParamLineUI::OnSaveButtonClicked() {
  Platform::InputField* field = paramValueInputField.get();
  // A missing field counts as empty text, which is not a number, so it ends in the error branch
  // below.
  const std::string typed = field ? field->text() : std::string();
  std::optional<float> value = DevTools::TextParsing::Float(typed);
  if (!value) {
    const std::string message = "Failed to save '" + paramName_ + "': \"" + typed +
                                "\" is not a number. Type a decimal number such as 0.5.";
    Platform::Log::Error(message);
    if (Platform::Text* error = errorText.get()) error->SetText("Not a number: \"" + typed + "\"");
    return;
  }
  // Clears the message of an earlier failed attempt before the listeners receive the accepted
  // value.
  if (Platform::Text* error = errorText.get()) error->SetText("");
  onValueSaved.Invoke(paramName_, *value);
}

}  // namespace Talvo::Hestor::Common::DevMode
