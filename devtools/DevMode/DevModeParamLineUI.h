// One line of the dev-mode panel: a parameter's name, its value in an input field, and a
// save button that hands the typed number to the panel.
#pragma once

#include <string>

#include "platform/assets/Visitor.h"
#include "platform/engine/Callbacks.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace Talvo::Hestor::Common::DevMode {

class DevModeParamLineUI : public Platform::Component {
  PLATFORM_TYPE_NAME(DevModeParamLineUI)

 public:
  Platform::Ref<Platform::Text> paramNameText;
  Platform::Ref<Platform::InputField> paramValueInputField;
  // Optional: where a typed text that is not a number is reported.
  Platform::Ref<Platform::Text> errorText;
  // (name, value) when the save button takes a number.
  // A copy shows the same parameter but starts with no listeners (Callbacks are not copied).
  Platform::Callbacks<std::string, float> onValueSaved;


  void DisplayValue(const std::string& paramName, float paramValue);
  // Parses the field's text; a text that is not a number saves nothing, keeps the text
  // and is reported in errorText and the log.
  void OnSaveButtonClicked();

  const std::string& paramName() const { return paramName_; }

  void Reflect(Platform::Visitor& v) override {
    v.Field("paramNameText", paramNameText);
    v.Field("paramValueInputField", paramValueInputField);
    v.Field("errorText", errorText);
    v.Method("OnSaveButtonClicked", &DevModeParamLineUI::OnSaveButtonClicked);
  }

 private:
  std::string paramName_;
};

}  // namespace Talvo::Hestor::Common::DevMode
