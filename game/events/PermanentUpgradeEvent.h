// PermanentUpgradeEvent: a permanent upgrade was bought; `level` is the upgrade's level
// before the purchase (0 for the first), `price` what was paid.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/Utility/FormattedName.h"
#include "platform/assets/Visitor.h"

namespace Talvo::Game {

struct PermanentUpgradeEvent {
  PLATFORM_TYPE_NAME(PermanentUpgradeEvent)

  std::string upgradeName;
  int32_t level;
  int32_t price;

  PermanentUpgradeEvent(std::string upgradeName, int32_t level, int32_t price)
      : upgradeName(std::move(upgradeName)), level(level), price(price) {}

  void Reflect(Platform::Visitor& v) {
    v.Field("upgradeName", upgradeName);
    v.Field("level", level);
    v.Field("price", price);
  }
};

}  // namespace Talvo::Game
