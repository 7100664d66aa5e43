// AlwaysOpenMenu: the gameplay screen (the HUD of the run). Opening and closing call no
// handlers of their own.
#pragma once

#include "core/Menus/Menu.h"

namespace Talvo::Game {

class AlwaysOpenMenu final : public Hestor::Common::MenuManagement::Menu<AlwaysOpenMenu> {
  PLATFORM_TYPE_NAME(AlwaysOpenMenu)

 public:
  void OnOpen() override {}
  void OnClose() override {}
};

}  // namespace Talvo::Game
