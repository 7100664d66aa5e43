// The player's money.
#include "game/economy/MoneyManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/EventBus/EventBus.h"
#include "core/Utility/NumberText.h"
#include "platform/app/Log.h"
#include "platform/prefs/Settings.h"

namespace {
using Talvo::Game::PermanentUpgradeEvent;
using UpgradeBus = Talvo::Hestor::Common::EventBus::EventBus<PermanentUpgradeEvent>;

// Money never wraps around: a sum past the int range stays at its end.
int32_t SaturatingAdd(int32_t a, int32_t b) {
  // One operand is widened first so that the addition itself is done in 64 bits. Adding 1 to
  // 2147483647 then gives a sum that can be compared with the limit instead of overflowing.
  int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}
}  // namespace

void MoneyManager::OnStart() {
  LoadMoney();
  UpdateMoneyText();
}

// Pairs with OnDisable: upgrades are charged only while this component is enabled, and each
// listener added here is removed there.
void MoneyManager::OnEnable() {
  UpgradeBus::AddListener<&MoneyManager::OnPermanentUpgrade>(this);
}

void MoneyManager::OnDisable() {
  UpgradeBus::RemoveListener<&MoneyManager::OnPermanentUpgrade>(this);
}

// The stored amount replaces whatever currentMoney held, including a value set through Reflect.
// The default applies when nothing is stored.
void MoneyManager::LoadMoney() {
  currentMoney = Platform::Settings::Current().GetInt(kMoneyKey, kDefaultMoney);
  UpdateMoneyText();
  Platform::Log::Info("Money loaded!");
}

void MoneyManager::SaveMoney() {
  Platform::SettingsStore& store = Platform::Settings::Current();
  store.SetInt(kMoneyKey, currentMoney);
  // SetInt only updates the store, so Save follows it to write the new amount out.
  store.Save();
  Platform::Log::Info("Money saved!");
}

void MoneyManager::UpdateMoneyText() {
  // The label is optional; money is counted and saved without one.
  if (Platform::Text* text = moneyText.get())
    text->SetText(Talvo::Hestor::Common::Utility::NumberText::Integer(currentMoney));
}

void MoneyManager::AddMoney(int32_t amount) {
  currentMoney = SaturatingAdd(currentMoney, amount);
  UpdateMoneyText();
  SaveMoney();
}

// A price equal to the balance is accepted and leaves 0. A price above it changes nothing, and the
// refusal is only logged, not returned to the caller.
void MoneyManager::SpendMoney(int32_t amount) {
  if (currentMoney < amount) {
    Platform::Log::Info("Not enough money!");
  } else {
    currentMoney -= amount;
    UpdateMoneyText();
  }
  SaveMoney();
}

void MoneyManager::OnPermanentUpgrade(Platform::Object*, const PermanentUpgradeEvent& e) {
  SpendMoney(e.price);
  SaveMoney();
}

// Turns a fractional resource change into whole coins, limits it to the int range, adds it, then
// updates the label and saves. Other resources are ignored.
void MoneyManager::OnResourceChange(Platform::Object*,
                                    const Talvo::Hestor::UpgradeSystem::ResourceChangeEvent& e) {
  if (e.resourceName != kCoinResourceName) return;
  // Has to precede the rounding and the cast, because NaN fails both range comparisons and would
  // reach the integer conversion.
  if (!std::isfinite(e.valueChange)) {
    Platform::Log::Error("Ignored a change of '" + e.resourceName + "' on '" + name() +
                         "': the amount is not a finite number.");
    return;
  }
  // Past the int range the amount stays at its end, as a sum of money does.
  const double rounded = std::round(static_cast<double>(e.valueChange));
  const int32_t amount = rounded > std::numeric_limits<int32_t>::max()   ? std::numeric_limits<int32_t>::max()
                         : rounded < std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::min()
                                                                         : static_cast<int32_t>(rounded);
  int32_t result = SaturatingAdd(currentMoney, amount);
  // Money is never taken below nothing; money already below stays as it was.
  if (amount < 0) result = std::max(result, std::min(currentMoney, 0));
  currentMoney = result;
  UpdateMoneyText();
  SaveMoney();
}

void MoneyManager::Reflect(Platform::Visitor& v) {
  GlobalSingleton::Reflect(v);
  v.Field("moneyText", moneyText);
  v.Field("currentMoney", currentMoney);
}
