// CollectibleCollectedEvent: the player picked up a named collectible worth `value`
// ("Coin" counts as money).
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/Utility/FormattedName.h"
#include "platform/assets/Visitor.h"

namespace Talvo::Game {

struct CollectibleCollectedEvent {
  PLATFORM_TYPE_NAME(CollectibleCollectedEvent)

  std::string collectibleName;
  int32_t value;

  CollectibleCollectedEvent(std::string collectibleName, int32_t value)
      : collectibleName(std::move(collectibleName)), value(value) {}

  void Reflect(Platform::Visitor& v) {
    v.Field("collectibleName", collectibleName);
    v.Field("value", value);
  }
};

}  // namespace Talvo::Game
