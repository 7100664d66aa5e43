// The ad blockers' level list, selection and blocking.
#include "devtools/CheatTools/AddBlocker.h"

#include <variant>

#include "core/InterfaceBus/InterfaceBus.h"
#include "core/Utility/NumberText.h"
#include "devtools/CheatTools/LevelOptions.h"
#include "devtools/Common/LevelAccess.h"
#include "devtools/Common/TextParsing.h"
#include "devtools/GameParameters/GameParameterTable.h"
#include "levels/Databases/ILevelDatabase.h"
#include "platform/app/Log.h"

namespace Talvo::Hestor::Common::Cheats {

using GameParameters::GameParameterTable;

// Lets a tester pick a level and give it, or all levels, the ad relation a subclass chooses. Init
// subscribes the controls, fills the dropdown and shows its current option in the label. Later
// choices pass through OnDropdownValueChanged, which stores the index that Block uses.
// HandleUnSubscription undoes the wiring. The three ad switches are a separate path that writes to
// the game parameter table and touches no level.
void AddBlocker::Init() {
  HandleSubscription();
  std::vector<std::string> names =
      LevelOptions::Names("the ad blocker '" + sceneObject().name() + "'");
  Platform::Dropdown* dropdown = levelsDropdown.get();
  if (!dropdown) return;
  dropdown->ClearOptions();
  dropdown->AddOptions(names);
  UpdateBlockSelectedText(LevelOptions::OptionText(*dropdown, dropdown->value()));
}

// Call once before each HandleUnSubscription: a second call would overwrite the stored listener
// id, leaving the first dropdown listener attached, and would add the button listeners twice.
void AddBlocker::HandleSubscription() {
  Platform::Ref<AddBlocker> self(this);
  if (Platform::Dropdown* dropdown = levelsDropdown.get()) {
    // Remembered apart from levelsDropdown, so the listener is removed from the dropdown it was
    // added to even if that field is set to another one later.
    subscribedDropdown_ = dropdown;
    dropdownListener_ = dropdown->onValueChanged.AddListener([self](int32_t value) {
      if (AddBlocker* blocker = self.get()) blocker->OnDropdownValueChanged(value);
    });
  }
  // The listeners call virtual methods, so a click runs the subclass's blocking.
  if (Platform::Button* b = blockAdAllLevelsButton.get())
    b->onClick.AddListener([self] {
      if (AddBlocker* blocker = self.get()) blocker->BlockAllLevels();
    });
  if (Platform::Button* b = blockAdSelectedLevelButton.get())
    b->onClick.AddListener([self] {
      if (AddBlocker* blocker = self.get()) blocker->BlockSelectedLevel();
    });
}

void AddBlocker::HandleUnSubscription() {
  if (Platform::Dropdown* dropdown = subscribedDropdown_->get())
    dropdown->onValueChanged.RemoveListener(dropdownListener_);
  // With the reference cleared, a repeated call skips the dropdown.
  subscribedDropdown_ = nullptr;
  // No ids are kept for the button listeners, so the buttons are emptied altogether.
  for (const auto& button : {blockAdSelectedLevelButton, blockAdAllLevelsButton})
    if (Platform::Button* b = button.get()) b->onClick.RemoveAllListeners();
}

void AddBlocker::OnDropdownValueChanged(int32_t newValue) {
  // Stored before the dropdown is looked up, so the choice counts even when no label can be
  // updated.
  SelectedLevelIndex = newValue;
  if (Platform::Dropdown* dropdown = levelsDropdown.get())
    UpdateBlockSelectedText(LevelOptions::OptionText(*dropdown, newValue));
}

void AddBlocker::UpdateBlockSelectedText(const std::string& targetLevelName) {
  if (Platform::Text* label = blockSelectedLabel.get())
    label->SetText(DevTools::TextParsing::Format(blockSelectedTextFormat, targetLevelName));
}

// The dropdown position serves directly as the database index, so the options must stay in
// database order. With 10 levels, 0 to 9 are accepted and 10 is logged as an error. Blocking all
// levels ignores the selection and does nothing on an empty database.
void AddBlocker::Block(LevelManagement::Levels::LevelAdRelation relation, bool allLevels) {
  auto* database = DevTools::LevelAccess::Database("block advertisements");
  if (!database) return;
  const int32_t count = database->LevelCount();
  if (allLevels) {
    for (int32_t i = 0; i < count; ++i) database->Item(i).SetLevelAdRelation(relation);
    return;
  }
  if (SelectedLevelIndex < 0 || SelectedLevelIndex >= count) {
    Platform::Log::Error("Failed to block advertisements of level " +
                         Utility::NumberText::Integer(SelectedLevelIndex) + " on '" +
                         sceneObject().name() + "': the active level database has " +
                         Utility::NumberText::Integer(count) + " levels.");
    return;
  }
  database->Item(SelectedLevelIndex).SetLevelAdRelation(relation);
}

// Shared by the three ad switches, which differ only in the parameter name. The value is passed as
// the integer 1 or 0, not as a bool.
void AddBlocker::SetSwitch(const char* paramName, bool isActive) {
  GameParameterTable* table = InterfaceBus::InterfaceBus<GameParameterTable>::Get();
  if (!table) {
    Platform::Log::Error(std::string("Failed to set game parameter '") + paramName + "' from '" +
                         sceneObject().name() + "': no GameParameterTable is registered.");
    return;
  }
  table->SetValue(paramName, GameParameters::GameParameterValue(isActive ? 1 : 0));
}

void AddBlocker::SetInterstitialAdsActive(bool isActive) {
  SetSwitch("int_ad_enabled", isActive);
}
void AddBlocker::SetRewardedAdsActive(bool isActive) {
  SetSwitch("rw_ad_enabled", isActive);
}
void AddBlocker::SetBannerAdsActive(bool isActive) {
  SetSwitch("banner_ad_enabled", isActive);
}

}  // namespace Talvo::Hestor::Common::Cheats
