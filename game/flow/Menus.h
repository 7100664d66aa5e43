// The three screens of a level: the tutorial screen with the start button, the gameplay
// screen (HUD) and the ending screen. Opening and closing call no handlers of their own.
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

class AlwaysOpenMenu final : public Hestor::Common::MenuManagement::Menu<AlwaysOpenMenu> {
  PLATFORM_TYPE_NAME(AlwaysOpenMenu)

 public:
  void OnOpen() override {}
  void OnClose() override {}
};

class EndingMenu final : public Hestor::Common::MenuManagement::Menu<EndingMenu> {
  PLATFORM_TYPE_NAME(EndingMenu)

 public:
  void OnOpen() override {}
  void OnClose() override {}
};

}  // namespace Talvo::Game
