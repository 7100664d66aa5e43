// UpgradeCommandEvent: an in-level upgrade granted by a gate; it lasts until the level's
// objects are rebuilt and is never stored.
#pragma once

#include <string>
#include <utility>

#include "core/Utility/FormattedName.h"
#include "platform/assets/Visitor.h"

namespace Talvo::Game {

struct UpgradeCommandEvent {
  PLATFORM_TYPE_NAME(UpgradeCommandEvent)

  std::string upgradeName;
  float value;

  UpgradeCommandEvent(std::string upgradeName, float value)
      : upgradeName(std::move(upgradeName)), value(value) {}

  void Reflect(Platform::Visitor& v) {
    v.Field("upgradeName", upgradeName);
    v.Field("value", value);
  }
};

}  // namespace Talvo::Game
