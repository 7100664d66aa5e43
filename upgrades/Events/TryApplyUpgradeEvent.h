// Asks a game to apply an upgrade's values and report whether it could.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "core/Utility/FormattedName.h"
#include "platform/assets/Visitor.h"

namespace Talvo::Hestor::UpgradeSystem::Events {

struct TryApplyUpgradeEvent {
  PLATFORM_TYPE_NAME(TryApplyUpgradeEvent)

  int32_t upgradeID = 0;
  std::vector<float> values;
  std::function<void()> onUpgradeSuccessful;
  std::function<void(int32_t)> onUpgradeFailed;

  // The callbacks come before the values.
  TryApplyUpgradeEvent(int32_t upgradeID, std::function<void()> onUpgradeSuccessful,
                       std::function<void(int32_t)> onUpgradeFailed, std::vector<float> values)
      : upgradeID(upgradeID),
        values(std::move(values)),
        onUpgradeSuccessful(std::move(onUpgradeSuccessful)),
        onUpgradeFailed(std::move(onUpgradeFailed)) {}

  void Reflect(Platform::Visitor& v) {
    v.Field("upgradeID", upgradeID);
    v.Field("values", values);
  }
};

}  // namespace Talvo::Hestor::UpgradeSystem::Events
