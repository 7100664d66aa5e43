// Buying permanent upgrades.
#include "game/economy/UpgradeButton.h"

#include "core/EventBus/EventBus.h"
#include "core/Utility/NumberText.h"
#include "game/economy/MoneyManager.h"
#include "game/events/PermanentUpgradeEvent.h"
#include "platform/app/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/prefs/Settings.h"

namespace {
using Talvo::Hestor::Common::Utility::NumberText;

// Levels count from 0 in the store and from 1 on screen, so level 0 reads "Level 1".
std::string LevelLabel(int32_t level) { return "Level " + NumberText::Integer(level + 1); }

void Show(const Platform::Ref<Platform::Text>& label, std::string text) {
  // A label that is unset or gone is skipped, so callers pass their references unchecked.
  if (Platform::Text* t = label.get()) t->SetText(std::move(text));
}
}  // namespace

std::string UpgradeButton::LevelKey() const {
  // Prefix and name are joined without a separator, for instance "CurrentUpgradeLevelPower".
  // Buttons whose data carries the same name share one stored level, and renaming an upgrade makes
  // its old level unreachable.
  return std::string(kLevelKeyPrefix) + (upgradeableData ? upgradeableData->UpgradeableName() : "");
}

bool UpgradeButton::HasUsableData() {
  // Callers rely on this test before they dereference upgradeableData or index its prices. Update
  // asks every frame, which is why the error is logged only once.
  if (upgradeableData && !upgradeableData->UpgradePrices().empty()) return true;
  if (!reportedBadData_) {
    reportedBadData_ = true;
    Platform::Log::Error("Failed to set up the upgrade button '" + name() + "': UpgradeButton." +
                         (upgradeableData ? "upgradeableData.upgradePrices is empty."
                                          : "upgradeableData is not set.") +
                         " The button stays disabled.");
  }
  return false;
}

void UpgradeButton::SetInteractable(bool interactable) {
  Platform::Button* button = upgradeButton.get();
  // Update calls this every frame; comparing first means the button is touched only on a real
  // change.
  if (button && button->interactable() != interactable) button->SetInteractable(interactable);
}

void UpgradeButton::OnCreate() {
  // Fetched before the data check, because OnStart needs the button to disable it even when the
  // data is unusable.
  upgradeButton = GetComponent<Platform::Button>();
  if (!HasUsableData()) return;
  Platform::SettingsStore& store = Platform::Settings::Current();
  const std::string key = LevelKey();
  currentUpgradeLevel = store.HasKey(key) ? store.GetInt(key, 0) : 0;
  // A stored level outside the price list (edited settings, a shorter list in a new build)
  // would index past it; the level is held at the nearest end instead.
  const int32_t last = static_cast<int32_t>(upgradeableData->UpgradePrices().size()) - 1;
  // With four prices the last level is 3, so a stored 7 becomes 3 and a stored -2 becomes 0. Only
  // the field is corrected here; the stored value is left alone.
  if (currentUpgradeLevel < 0 || currentUpgradeLevel > last) {
    const int32_t clamped = currentUpgradeLevel < 0 ? 0 : last;
    Platform::Log::Error("Failed to read the upgrade level '" + key + "': the stored " +
                         NumberText::Integer(currentUpgradeLevel) + " lies outside the " +
                         NumberText::Integer(last + 1) + " prices of '" +
                         upgradeableData->UpgradeableName() + "'; using " +
                         NumberText::Integer(clamped) + ".");
    currentUpgradeLevel = clamped;
  }
  Show(levelText, LevelLabel(currentUpgradeLevel));
  // The list is not empty and the level was clamped above, so this index lies inside it.
  currentUpgradePrice = upgradeableData->UpgradePrices()[static_cast<size_t>(currentUpgradeLevel)];
}

void UpgradeButton::OnStart() {
  if (!HasUsableData()) {
    // Has to happen here, since Update returns early on bad data and would leave the button
    // clickable.
    SetInteractable(false);
    return;
  }
  UpdateButtonUI();
  if (Platform::Button* button = upgradeButton.get()) {
    // The handler outlives nothing: once this component is gone the click is ignored.
    Platform::Ref<UpgradeButton> self(this);
    button->onClick.AddListener([self] {
      if (UpgradeButton* alive = self.get()) alive->Upgrade();
    });
  }
}

void UpgradeButton::UpdateButtonUI() {
  Show(priceText, NumberText::Integer(currentUpgradePrice));
  Show(levelText, LevelLabel(currentUpgradeLevel));
}

void UpgradeButton::Update() {
  if (!HasUsableData()) return;
  MoneyManager* money = MoneyManager::Instance();
  if (!money) return;
  // The money is polled because other code writes currentMoney directly, without an event to
  // listen for. Having exactly the price is enough.
  SetInteractable(money->currentMoney >= currentUpgradePrice);
  Platform::Button* button = upgradeButton.get();
  if (IsMaxLevelReached && button && button->interactable()) {
    Show(priceText, "MAX");
    Show(levelText, "Max Level");
    SetInteractable(false);
  }
  const int32_t count = static_cast<int32_t>(upgradeableData->UpgradePrices().size());
  // With the default prices 10, 15, 20, 25 this is set at level 3, whose price of 25 is never
  // charged.
  if (currentUpgradeLevel >= count - 1 && !IsMaxLevelReached) IsMaxLevelReached = true;
}

void UpgradeButton::Upgrade() {
  if (IsMaxLevelReached || !HasUsableData()) return;
  const auto& prices = upgradeableData->UpgradePrices();
  // A second click before the frame has marked the last level would buy past the list.
  if (currentUpgradeLevel + 1 >= static_cast<int32_t>(prices.size())) return;
  const std::string upgradeName = upgradeableData->UpgradeableName();
  Talvo::Hestor::Common::EventBus::EventBus<Talvo::Game::PermanentUpgradeEvent>::Emit(
      this, Talvo::Game::PermanentUpgradeEvent(upgradeName, currentUpgradeLevel, currentUpgradePrice));
  ++currentUpgradeLevel;
  currentUpgradePrice = prices[static_cast<size_t>(currentUpgradeLevel)];
  // The money was stored and flushed by the purchase event; the level is flushed as well,
  // so that a process ended right after a purchase keeps what was paid for.
  Platform::SettingsStore& store = Platform::Settings::Current();
  store.SetInt(LevelKey(), currentUpgradeLevel);
  store.Save();
  UpdateButtonUI();
}

void UpgradeButton::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  // The current level and price are not data fields: OnCreate derives them from the settings and
  // the price list.
  v.Field("upgradeableData", upgradeableData);
  v.Field("priceText", priceText);
  v.Field("levelText", levelText);
  v.Field("IsMaxLevelReached", IsMaxLevelReached);
}
