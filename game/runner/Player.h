// Player: marks the player's vehicle and publishes its transform on the interface bus
// (priority 0) exactly while it is enabled, for whatever needs the player's position.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/TypeName.h"

namespace Talvo::Game {

class Player : public Platform::Component {
  PLATFORM_TYPE_NAME(Player)

 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Talvo::Game
