// Loading and storing an upgrade's stage.
#include "upgrades/UpgradeState.h"

#include "core/Utility/NumberText.h"
#include "platform/app/Log.h"
#include "platform/prefs/Settings.h"

namespace Talvo::Hestor::UpgradeSystem {

// Moves an upgrade's stage between the settings store and memory, steps it up and looks up its
// values. Each method fetches the asset first; without one the stage stays as it is and GetValue
// returns nothing.
void UpgradeState::Load() {
  ScriptableUpgrade* upgrade = data.get();
  if (!upgrade) return;
  const int32_t stored = Platform::Settings::Current().GetInt(upgrade->name(), START_STAGE);
  const int32_t last = upgrade->UpgradeCount() - 1;
  stage = stored;
  // With 5 stages the last is 4: a stored 7 becomes 4 and a stored -2 becomes 0, each with an
  // error in the log.
  if (stored < START_STAGE || (last >= 0 && stored > last)) {
    stage = stored < START_STAGE || last < 0 ? START_STAGE : last;
    Platform::Log::Error(
        "Failed to load the stage of the upgrade '" + upgrade->name() + "': the stored stage " +
        Common::Utility::NumberText::Integer(stored) + " is not one of its " +
        Common::Utility::NumberText::Integer(upgrade->UpgradeCount()) + " stages; using stage " +
        Common::Utility::NumberText::Integer(stage) + ".");
  }
}

void UpgradeState::Save() const {
  // The asset's name is the key, so two assets of the same name would share one stored stage.
  if (ScriptableUpgrade* upgrade = data.get())
    Platform::Settings::Current().SetInt(upgrade->name(), stage);
}

std::optional<std::vector<float>> UpgradeState::GetValue() const {
  ScriptableUpgrade* upgrade = data.get();
  return upgrade ? upgrade->GetValue(stage) : std::nullopt;
}

void UpgradeState::ApplyUpgrade() {
  ScriptableUpgrade* upgrade = data.get();
  // With 5 stages, 3 rises to 4 and 4 stays.
  if (upgrade && stage < upgrade->UpgradeCount() - 1) ++stage;
}

}  // namespace Talvo::Hestor::UpgradeSystem
