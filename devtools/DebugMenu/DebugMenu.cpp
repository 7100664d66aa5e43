// The debug menu's operations.
#include "devtools/DebugMenu/DebugMenu.h"

#include <string>
#include <vector>

#include "core/EventBus/EventBus.h"
#include "core/Utility/NumberText.h"
#include "devtools/Common/LevelAccess.h"
#include "devtools/Common/TextParsing.h"
#include "devtools/DebugMenu/DebugMenuEvents.h"
#include "levels/Databases/ILevelDatabase.h"
#include "levels/Loaders/ILevelLoader.h"
#include "platform/app/Log.h"
#include "platform/engine/ObjectOps.h"
#include "platform/engine/Time.h"
#include "platform/prefs/Settings.h"

namespace Talvo::Hestor::Common::Debugging {
namespace {

namespace EB = Talvo::Hestor::Common::EventBus;
using DevTools::LevelAccess;

// Runs the debug menu from its creation to its destruction: it can freeze the game clock, lists
// the levels and carries out the menu's operations. The level operations ask LevelAccess for the
// loader and load nothing when they get none. The opened and closed events bracket the menu's
// life, and the secret trigger listens to both to switch itself off and on. A pause taken in
// OnCreate is undone in OnDestroy, so pauseGame must keep its value in between. IsInside climbs
// the parent chain, counting the root itself as inside, which lets ToggleUI spare the menu's own
// canvases.
bool IsInside(const Platform::SceneObject& object, const Platform::SceneObject& root) {
  for (const Platform::SceneObject* o = &object; o; o = o->parent())
    if (o == &root) return true;
  return false;
}

}  // namespace

void DebugMenu::OnCreate() {
  canvas = sceneObject().GetComponent<Platform::Canvas>();
  if (pauseGame) {
    // Read before it is overwritten: a game running at 0.5 gets 0.5 back in OnDestroy, not 1.
    oldTimeScale = Platform::Time::timeScale();
    Platform::Time::SetTimeScale(0);
  }
  EB::EventBus<DebugMenuOpenedEvent>::Emit(this, DebugMenuOpenedEvent(this));
}

void DebugMenu::OnStart() {
  Platform::Dropdown* dropdown = levelDropdown.get();
  if (!dropdown) return;
  LevelManagement::Databases::ILevelDatabase* database =
      LevelAccess::Database("fill the debug menu's level list");
  // Clearing comes after this check, so without a database the drop-down keeps the options it
  // already had.
  if (!database) return;
  std::vector<std::string> numbers;
  // Options start at 1 because they are level numbers: three levels give "1", "2" and "3".
  // LoadLevelWithIndex parses these texts back.
  for (int32_t i = 1; i <= database->LevelCount(); ++i)
    numbers.push_back(Utility::NumberText::Integer(i));
  dropdown->ClearOptions();
  dropdown->AddOptions(numbers);
}

void DebugMenu::LoadNextLevel() {
  auto* loader = LevelAccess::LoaderInPlay("load the next level from the debug menu");
  if (!loader) return;
  // The level is completed before the load, while it is still the current one. Without a
  // progression the next level loads all the same.
  if (auto* progression = LevelAccess::Progression("complete the level from the debug menu"))
    LevelAccess::CompleteCurrentLevel(*progression);
  loader->LoadNextLevel();
}

void DebugMenu::ReloadCurrentLevel() {
  if (auto* loader = LevelAccess::LoaderInPlay("reload the level from the debug menu"))
    loader->ReloadCurrentLevel();
}

void DebugMenu::LoadLevelWithIndex() {
  Platform::Dropdown* dropdown = levelDropdown.get();
  if (!dropdown || dropdown->options.empty()) return;
  const int32_t selected = dropdown->value();
  // The sign is tested before the cast, since a negative value would turn into a huge size_t.
  if (selected < 0 || static_cast<size_t>(selected) >= dropdown->options.size()) return;
  // The number comes from the option's text, not its position. With the options "5" and "10",
  // choosing the second passes index 9 to the loader.
  const std::string& text = dropdown->options[static_cast<size_t>(selected)].text;
  std::optional<int32_t> number = DevTools::TextParsing::Int32(text);
  if (!number) {
    Platform::Log::Error("Failed to load the level '" + text + "' from the debug menu on '" +
                         sceneObject().name() + "': the option is not a level number.");
    return;
  }
  if (auto* loader = LevelAccess::LoaderInPlay("load a level from the debug menu"))
    loader->LoadLevelWithIndex(*number - 1, std::nullopt, false);
}

void DebugMenu::ToggleUI() {
  // The flag is static and outlives this menu: if one menu hid the canvases, the first toggle in
  // the next one shows them again.
  uiEnabled = !uiEnabled;
  for (Platform::Canvas* other : Platform::FindObjectsOfType<Platform::Canvas>()) {
    if (IsInside(other->sceneObject(), sceneObject())) continue;  // the menu's own overlay
    other->SetEnabled(uiEnabled);
  }
}

void DebugMenu::DeleteSaves() {
  Platform::SettingsStore& store = Platform::Settings::Current();
  store.DeleteAll();
  store.Save();
}

void DebugMenu::CloseDebugMenu() {
  Platform::Destroy(sceneObject());
}

void DebugMenu::OnDestroy() {
  // Sitting here and not in CloseDebugMenu, the restore also happens when the menu is destroyed by
  // another route.
  if (pauseGame) Platform::Time::SetTimeScale(oldTimeScale);
  EB::EventBus<DebugMenuClosedEvent>::Emit(this, DebugMenuClosedEvent(this));
}

}  // namespace Talvo::Hestor::Common::Debugging
