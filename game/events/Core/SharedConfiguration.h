// SharedConfiguration: the game's shared settings record, held by GameConfig. It has no
// fields yet; it is the place for settings every part of the game reads.
#pragma once

#include "platform/assets/Visitor.h"

namespace Talvo::Game::Core {

struct SharedConfiguration {
  void Reflect(Platform::Visitor&) {}
};

}  // namespace Talvo::Game::Core
