// UpgradeState: the current stage of one upgrade, stored under the upgrade asset's name.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/Ref.h"
#include "upgrades/ScriptableUpgrade.h"

namespace Talvo::Hestor::UpgradeSystem {

class UpgradeState {
 public:
  static constexpr int32_t START_STAGE = 0;

  // `data` may be null (an empty entry of a list); the state then stays at stage 0.
  explicit UpgradeState(ScriptableUpgrade* data) : data(data) {}

  Platform::Ref<ScriptableUpgrade> data;
  int32_t stage = START_STAGE;

  // A stored stage outside the stages is clamped into them, so nothing reads past them.
  void Load();
  void Save() const;
  std::optional<std::vector<float>> GetValue() const;
  // One stage up, stopping at the last.
  void ApplyUpgrade();
};

}  // namespace Talvo::Hestor::UpgradeSystem
