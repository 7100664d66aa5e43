// CheatMenu: the testers' hidden overlay. Created once per run by the cheat menu creator,
// then opened and closed by the opacity of its canvas group; open, it pauses the game. It
// hosts the cheat tools, shows the level position and runs typed commands.
#pragma once

#include "devtools/CheatMenu/CheatCurrentLevelInfoHandler.h"
#include "devtools/CheatMenu/CommandEvent.h"
#include "devtools/CheatTools/AddBlocker.h"
#include "devtools/CheatTools/CheatLevelLoader.h"
#include "devtools/CheatTools/Timekeeper.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transient.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace Talvo::Hestor::Common::Cheats {

class CheatMenu : public Platform::Component {
  PLATFORM_TYPE_NAME(CheatMenu)

 public:
  Platform::Ref<CheatCurrentLevelInfoHandler> currentLevelInfoHandler;
  Platform::Ref<CheatLevelLoader> cheatLevelLoader;
  Platform::Ref<AddBlocker> ISAdBlocker;
  Platform::Ref<AddBlocker> RVAdBlocker;
  Platform::Ref<AddBlocker> ISAndRVAdBlocker;
  Platform::Ref<Timekeeper> timekeeper;
  Platform::Ref<Platform::Button> closeButton;
  // Optional: where the result of a typed command is shown.
  Platform::Ref<Platform::Text> commandResultText;

  CheatMenu() = default;

  void OpenMenu();
  void CloseMenu();
  bool IsMenuOpen() const;
  void OnCommand(Platform::Object* sender, const CommandEvent& e);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void Reflect(Platform::Visitor& v) override {
    v.Field("currentLevelInfoHandler", currentLevelInfoHandler);
    v.Field("cheatLevelLoader", cheatLevelLoader);
    v.Field("ISAdBlocker", ISAdBlocker);
    v.Field("RVAdBlocker", RVAdBlocker);
    v.Field("ISAndRVAdBlocker", ISAndRVAdBlocker);
    v.Field("timekeeper", timekeeper);
    v.Field("closeButton", closeButton);
    v.Field("commandResultText", commandResultText);
  }

 private:
  void ReportCommand(const std::string& text, bool failed);

  // Found and subscribed when created: run-time state that no copy takes.
  Platform::Transient<Platform::Ref<Platform::CanvasGroup>> group_;
  Platform::Transient<uint64_t> closeHandler_;
  Platform::Transient<uint64_t> loadRequestHandler_;
};

}  // namespace Talvo::Hestor::Common::Cheats
