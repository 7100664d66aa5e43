// EarnCoinCheat: grants an amount of an upgrade resource ("Coin" unless the scene says
// otherwise) typed into its input field, through ResourceChangeEvent.
#pragma once

#include <string>

#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace Talvo::Hestor::Common::Cheats {

class EarnCoinCheat : public Platform::Component {
  PLATFORM_TYPE_NAME(EarnCoinCheat)

 public:
  std::string resourceName = "Coin";
  Platform::Ref<Platform::InputField> earningInput;
  Platform::Ref<Platform::Button> earnButton;
  // Optional: where a typed text that is not a whole number is reported.
  Platform::Ref<Platform::Text> errorText;

  // Emits ResourceChangeEvent(resourceName, the typed number); negative numbers pass as they
  // are. A text that is not a 32-bit integer is reported and sends nothing.
  void OnEarnButtonClicked();

  void OnCreate() override;

  void Reflect(Platform::Visitor& v) override {
    v.Field("resourceName", resourceName);
    v.Field("earningInput", earningInput);
    v.Field("earnButton", earnButton);
    v.Field("errorText", errorText);
  }
};

}  // namespace Talvo::Hestor::Common::Cheats
