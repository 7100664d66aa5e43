// Announces the values of an upgrade's current stage; game code applies them by id.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/Utility/FormattedName.h"
#include "platform/assets/Visitor.h"

namespace Talvo::Hestor::UpgradeSystem::Events {

struct ApplyUpgradeEvent {
  PLATFORM_TYPE_NAME(ApplyUpgradeEvent)

  int32_t upgradeID = 0;
  std::vector<float> values;

  ApplyUpgradeEvent(int32_t upgradeID, std::vector<float> values)
      : upgradeID(upgradeID), values(std::move(values)) {}

  void Reflect(Platform::Visitor& v) {
    v.Field("upgradeID", upgradeID);
    v.Field("values", values);
  }
};

}  // namespace Talvo::Hestor::UpgradeSystem::Events
