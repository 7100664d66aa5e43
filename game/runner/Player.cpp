// The player's transform on the interface bus.
#include "game/runner/Player.h"

#include "core/InterfaceBus/InterfaceBus.h"
#include "platform/engine/Transform.h"

namespace Talvo::Game {

using Hestor::Common::InterfaceBus::InterfaceBus;

void Player::OnEnable() {
  InterfaceBus<Platform::Transform>::Register(&transform(), 0);
}

void Player::OnDisable() {
  InterfaceBus<Platform::Transform>::Remove(&transform());
}

}  // namespace Talvo::Game
