// Opening, closing and commands of the cheat menu.
#include "devtools/CheatMenu/CheatMenu.h"

#include <cmath>

#include "core/EventBus/EventBus.h"
#include "devtools/CheatTools/CheatMenuEvents.h"
#include "platform/app/Log.h"
#include "platform/engine/ObjectOps.h"
#include "platform/engine/Time.h"
#include "platform/prefs/Settings.h"

namespace Talvo::Hestor::Common::Cheats {
namespace {
namespace EB = Talvo::Hestor::Common::EventBus;
}

// Shows and hides one long-lived overlay by switching its canvas group's alpha, raycast blocking
// and interactivity together, without deactivating the object. Creation finds the group, starts
// the hosted tools, hooks the close button and the loader's load request to CloseMenu, and opens
// the menu last, because OpenMenu does nothing until group_ is set. Opening and closing announce
// themselves on the event bus and then set the time scale to 0 or 1. Typed commands arrive as
// CommandEvent between OnEnable and OnDisable, and their outcome goes to the log and the optional
// label.
void CheatMenu::OnCreate() {
  group_ = sceneObject().GetComponent<Platform::CanvasGroup>();
  if (Timekeeper* t = timekeeper.get()) t->HandleSubscription();
  if (CheatLevelLoader* loader = cheatLevelLoader.get()) loader->Init();
  for (const auto& blocker : {ISAdBlocker, RVAdBlocker, ISAndRVAdBlocker})
    if (AddBlocker* b = blocker.get()) b->Init();
  // The callbacks capture a Ref and resolve it on each call, so one that outlives the menu finds
  // null and does nothing.
  Platform::Ref<CheatMenu> self(this);
  if (Platform::Button* close = closeButton.get())
    closeHandler_ = close->onClick.AddListener([self] {
      if (CheatMenu* menu = self.get()) menu->CloseMenu();
    });
  if (CheatLevelLoader* loader = cheatLevelLoader.get())
    loadRequestHandler_ = loader->LevelLoadRequestedAction.Add([self] {
      if (CheatMenu* menu = self.get()) menu->CloseMenu();
    });
  Platform::DontDestroyOnLoad(sceneObject());
  OpenMenu();
}

void CheatMenu::OnDestroy() {
  if (Timekeeper* t = timekeeper.get()) t->HandleUnSubscription();
  if (CheatLevelLoader* loader = cheatLevelLoader.get()) {
    loader->HandleUnSubscription();
    loader->LevelLoadRequestedAction.Remove(loadRequestHandler_);
  }
  for (const auto& blocker : {ISAdBlocker, RVAdBlocker, ISAndRVAdBlocker})
    if (AddBlocker* b = blocker.get()) b->HandleUnSubscription();
  if (Platform::Button* close = closeButton.get()) close->onClick.RemoveListener(closeHandler_);
}

void CheatMenu::OnEnable() {
  EB::EventBus<CommandEvent>::AddListener<&CheatMenu::OnCommand>(this);
}

void CheatMenu::OnDisable() {
  EB::EventBus<CommandEvent>::RemoveListener<&CheatMenu::OnCommand>(this);
}

bool CheatMenu::IsMenuOpen() const {
  const Platform::CanvasGroup* group = group_->get();
  // Open means an alpha within 0.00001 of 1: a half-faded group at 0.5 counts as closed, and so
  // does a missing group.
  return group && std::fabs(group->alpha - 1.0f) < 1e-5f;
}

void CheatMenu::OpenMenu() {
  Platform::CanvasGroup* group = group_->get();
  if (!group) return;
  group->alpha = 1;
  group->blocksRaycasts = true;
  group->interactable = true;
  // Refreshed on each opening, since the level can change while the menu is hidden.
  if (CheatCurrentLevelInfoHandler* info = currentLevelInfoHandler.get()) info->UpdateInfoLabel();
  EB::EventBus<CheatMenuOpenedEvent>::Emit(this, CheatMenuOpenedEvent{});
  Platform::Time::SetTimeScale(0);
}

void CheatMenu::CloseMenu() {
  Platform::CanvasGroup* group = group_->get();
  if (!group) return;
  group->alpha = 0;
  group->blocksRaycasts = false;
  group->interactable = false;
  EB::EventBus<CheatMenuClosedEvent>::Emit(this, CheatMenuClosedEvent{});
  Platform::Time::SetTimeScale(1);
}

void CheatMenu::OnCommand(Platform::Object*, const CommandEvent& e) {
  // An event without parameters is read as an empty word, which ends in the unknown-command reply;
  // front() on an empty vector would be undefined.
  const std::string first = e.parameters.empty() ? std::string() : e.parameters.front();
  if (first == "clear") {
    Platform::SettingsStore& store = Platform::Settings::Current();
    store.DeleteAll();
    store.Save();
    ReportCommand("Deleted every stored setting.", false);
    return;
  }
  std::string typed;
  // Puts one space before each piece but the first. Empty pieces count too, so {"a", "", "b"}
  // gives back "a  b" with both its spaces.
  for (size_t i = 0; i < e.parameters.size(); ++i) typed += (i ? " " : "") + e.parameters[i];
  ReportCommand("Unknown command \"" + typed + "\". Known commands: clear.", true);
}

void CheatMenu::ReportCommand(const std::string& text, bool failed) {
  if (failed) {
    Platform::Log::Warning("Failed to run the cheat command on '" + sceneObject().name() +
                           "': " + text);
  } else {
    Platform::Log::Info("Cheat command: " + text);
  }
  if (Platform::Text* label = commandResultText.get()) label->SetText(text);
}

}  // namespace Talvo::Hestor::Common::Cheats
