// CheatLevelLoader: the cheat menu's level jumps: reload, next (declared won first) and any
// level chosen by name. Every load it starts runs LevelLoadRequestedAction first.
#pragma once

#include <string>

#include "platform/assets/Visitor.h"
#include "platform/engine/Callbacks.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transient.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"

namespace Talvo::Hestor::Common::Cheats {

class CheatLevelLoader : public Platform::Component {
  PLATFORM_TYPE_NAME(CheatLevelLoader)

 public:
  Platform::Ref<Platform::Dropdown> levelsDropdown;
  Platform::Ref<Platform::Text> levelLoadInfoText;
  std::string levelLoadInfoTextFormat = "{0}";
  Platform::Ref<Platform::Button> reloadCurrentLevelButton;
  Platform::Ref<Platform::Button> loadNextLevelButton;
  Platform::Ref<Platform::Button> loadSelectedLevelButton;
  Platform::Callbacks<> LevelLoadRequestedAction;

  CheatLevelLoader() = default;

  void Init();
  void HandleSubscription();
  void HandleUnSubscription();
  void OnDropdownValueChanged(int32_t newValue);
  void UpdateLevelLoadInfoText(const std::string& s);
  void LoadNextLevel();
  void LoadSelectedLevel();
  void ReloadCurrentLevel();

  void Reflect(Platform::Visitor& v) override {
    v.Field("levelsDropdown", levelsDropdown);
    v.Field("levelLoadInfoText", levelLoadInfoText);
    v.Field("levelLoadInfoTextFormat", levelLoadInfoTextFormat);
    v.Field("reloadCurrentLevelButton", reloadCurrentLevelButton);
    v.Field("loadNextLevelButton", loadNextLevelButton);
    v.Field("loadSelectedLevelButton", loadSelectedLevelButton);
  }

 private:
  // The subscription to the dropdown: this component's own, never a copy's.
  Platform::Transient<Platform::Ref<Platform::Dropdown>> subscribedDropdown_;
  Platform::Transient<uint64_t> dropdownListener_;
};

}  // namespace Talvo::Hestor::Common::Cheats
