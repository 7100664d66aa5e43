// CheatCommandSender: sends the text of its input field as a CommandEvent, split at every
// single space (empty pieces kept), when its send button is clicked.
#pragma once

#include <string>
#include <vector>

#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

namespace Talvo::Hestor::Common::Cheats {

class CheatCommandSender : public Platform::Component {
  PLATFORM_TYPE_NAME(CheatCommandSender)

 public:
  Platform::Ref<Platform::InputField> commandInput;
  Platform::Ref<Platform::Button> sendCommandButton;

  void SendCommand();
  // "a  b" gives {"a", "", "b"}; "" gives {""}.
  static std::vector<std::string> Split(const std::string& text);

  void OnCreate() override;

  void Reflect(Platform::Visitor& v) override {
    v.Field("commandInput", commandInput);
    v.Field("sendCommandButton", sendCommandButton);
  }
};

}  // namespace Talvo::Hestor::Common::Cheats
