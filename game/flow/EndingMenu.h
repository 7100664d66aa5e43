// EndingMenu: the ending screen with the reward and the claim button. Opening and closing
// call no handlers of their own.
#pragma once

#include "core/Menus/Menu.h"

namespace Talvo::Game {

class EndingMenu final : public Hestor::Common::MenuManagement::Menu<EndingMenu> {
  PLATFORM_TYPE_NAME(EndingMenu)

 public:
  void OnOpen() override {}
  void OnClose() override {}
};

}  // namespace Talvo::Game
