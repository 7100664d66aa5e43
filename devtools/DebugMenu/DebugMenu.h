// DebugMenu: the framework's overlay for development builds, to jump between levels,
// reload the current one, hide the other overlays and delete the stored settings. A game
// may derive its own menu and override any of the operations.
#pragma once

#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"

namespace Talvo::Hestor::Common::Debugging {

class DebugMenu : public Platform::Component {
  PLATFORM_TYPE_NAME(DebugMenu)

 public:
  Platform::Ref<Platform::Dropdown> levelDropdown;
  bool pauseGame = false;
  // Whether the other overlays are shown; one flag for every menu of the run.
  static inline bool uiEnabled = true;
  Platform::Ref<Platform::Canvas> canvas;
  float oldTimeScale = 0;

  // Takes the canvas, pauses when asked and announces the menu.
  void OnCreate() override;
  // Fills the drop-down with the level numbers 1 to N of the active database.
  void OnStart() override;
  // Declares the current level won, then loads the next one.
  virtual void LoadNextLevel();
  virtual void ReloadCurrentLevel();
  // Loads the level whose number the drop-down shows, keeping the virtual index.
  virtual void LoadLevelWithIndex();
  // Flips uiEnabled and shows or hides every other canvas to match.
  virtual void ToggleUI();
  virtual void DeleteSaves();
  virtual void CloseDebugMenu();
  // Restores the time scale when the menu paused it and announces the close.
  void OnDestroy() override;

  static void ResetForTests() { uiEnabled = true; }

  void Reflect(Platform::Visitor& v) override {
    v.Field("levelDropdown", levelDropdown);
    v.Field("pauseGame", pauseGame);
    v.Method("LoadNextLevel", &DebugMenu::LoadNextLevel);
    v.Method("ReloadCurrentLevel", &DebugMenu::ReloadCurrentLevel);
    v.Method("LoadLevelWithIndex", &DebugMenu::LoadLevelWithIndex);
    v.Method("ToggleUI", &DebugMenu::ToggleUI);
    v.Method("DeleteSaves", &DebugMenu::DeleteSaves);
    v.Method("CloseDebugMenu", &DebugMenu::CloseDebugMenu);
  }
};

}  // namespace Talvo::Hestor::Common::Debugging
