// The cheat menu's level jumps.
#include "devtools/CheatTools/CheatLevelLoader.h"

#include "devtools/CheatTools/LevelOptions.h"
#include "devtools/Common/LevelAccess.h"
#include "devtools/Common/TextParsing.h"
#include "levels/Loaders/ILevelLoader.h"

namespace Talvo::Hestor::Common::Cheats {

using DevTools::LevelAccess;

// Jumps to the next, the selected or the current level from the cheat menu. Init subscribes the
// controls, fills the dropdown with level names and shows the current option. Each jump first
// obtains a loader, then invokes LevelLoadRequestedAction, which CheatMenu uses to close itself,
// and only then asks for the level. HandleUnSubscription takes the listeners off again.
void CheatLevelLoader::Init() {
  HandleSubscription();
  std::vector<std::string> names = LevelOptions::Names("the cheat level loader");
  Platform::Dropdown* dropdown = levelsDropdown.get();
  if (!dropdown) return;
  dropdown->ClearOptions();
  dropdown->AddOptions(names);
  UpdateLevelLoadInfoText(LevelOptions::OptionText(*dropdown, dropdown->value()));
}

// Needs a HandleUnSubscription between two calls, since only the latest dropdown listener id is
// kept. The listeners look this component up through a Ref at each event and do nothing when it
// gives null.
void CheatLevelLoader::HandleSubscription() {
  Platform::Ref<CheatLevelLoader> self(this);
  if (Platform::Dropdown* dropdown = levelsDropdown.get()) {
    // Removal goes through this reference, not levelsDropdown, which may point elsewhere by then.
    subscribedDropdown_ = dropdown;
    dropdownListener_ = dropdown->onValueChanged.AddListener([self](int32_t value) {
      if (CheatLevelLoader* loader = self.get()) loader->OnDropdownValueChanged(value);
    });
  }
  if (Platform::Button* b = reloadCurrentLevelButton.get())
    b->onClick.AddListener([self] {
      if (CheatLevelLoader* loader = self.get()) loader->ReloadCurrentLevel();
    });
  if (Platform::Button* b = loadNextLevelButton.get())
    b->onClick.AddListener([self] {
      if (CheatLevelLoader* loader = self.get()) loader->LoadNextLevel();
    });
  if (Platform::Button* b = loadSelectedLevelButton.get())
    b->onClick.AddListener([self] {
      if (CheatLevelLoader* loader = self.get()) loader->LoadSelectedLevel();
    });
}

void CheatLevelLoader::HandleUnSubscription() {
  if (Platform::Dropdown* dropdown = subscribedDropdown_->get())
    dropdown->onValueChanged.RemoveListener(dropdownListener_);
  subscribedDropdown_ = nullptr;
  // The button listeners' ids are not stored, so they are removed by clearing each button.
  for (const auto& button :
       {reloadCurrentLevelButton, loadNextLevelButton, loadSelectedLevelButton})
    if (Platform::Button* b = button.get()) b->onClick.RemoveAllListeners();
}

// Updates the text only; LoadSelectedLevel reads the choice from the dropdown itself when its
// button is clicked.
void CheatLevelLoader::OnDropdownValueChanged(int32_t newValue) {
  if (Platform::Dropdown* dropdown = levelsDropdown.get())
    UpdateLevelLoadInfoText(LevelOptions::OptionText(*dropdown, newValue));
}

void CheatLevelLoader::UpdateLevelLoadInfoText(const std::string& s) {
  if (Platform::Text* text = levelLoadInfoText.get())
    text->SetText(DevTools::TextParsing::Format(levelLoadInfoTextFormat, s));
}

void CheatLevelLoader::LoadNextLevel() {
  auto* loader = LevelAccess::LoaderInPlay("load the next level from the cheat menu");
  // Leaving before the action is invoked keeps the menu open when no loader can be used.
  if (!loader) return;
  LevelLoadRequestedAction.Invoke();
  // The current level is completed before the next one is requested, so the loader finds the
  // progression already moved on. Without a progression the load still goes ahead.
  if (auto* progression = LevelAccess::Progression("complete the level from the cheat menu"))
    LevelAccess::CompleteCurrentLevel(*progression);
  loader->LoadNextLevel();
}

void CheatLevelLoader::LoadSelectedLevel() {
  Platform::Dropdown* dropdown = levelsDropdown.get();
  // An empty list has no option that could stand for a level, so nothing is requested and the menu
  // stays open.
  if (!dropdown || dropdown->options.empty()) return;
  auto* loader = LevelAccess::LoaderInPlay("load the selected level from the cheat menu");
  if (!loader) return;
  LevelLoadRequestedAction.Invoke();
  // The option's position is passed as the level index, so the names must be listed in the order
  // of those indices.
  loader->LoadLevelWithIndex(dropdown->value(), std::nullopt, true);
}

// Unlike LoadNextLevel, this does not complete the current level before asking the loader.
void CheatLevelLoader::ReloadCurrentLevel() {
  auto* loader = LevelAccess::LoaderInPlay("reload the level from the cheat menu");
  if (!loader) return;
  LevelLoadRequestedAction.Invoke();
  loader->ReloadCurrentLevel();
}

}  // namespace Talvo::Hestor::Common::Cheats
