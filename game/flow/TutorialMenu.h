// TutorialMenu: the tutorial screen of a level, with the start button. Opening and closing
// call no handlers of their own.
#pragma once

#include "core/Menus/Menu.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"

namespace Talvo::Game {

class TutorialMenu final : public Hestor::Common::MenuManagement::Menu<TutorialMenu> {
  PLATFORM_TYPE_NAME(TutorialMenu)

 public:
  Platform::Ref<Platform::Button> StartGameButton;

  void OnOpen() override {}
  void OnClose() override {}
  void Reflect(Platform::Visitor& v) override {
    Menu::Reflect(v);
    v.Field("StartGameButton", StartGameButton);
  }
};

}  // namespace Talvo::Game
