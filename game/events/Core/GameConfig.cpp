// The asset fields of the game's configuration module.
#include "game/events/Core/GameConfig.h"

namespace Talvo::Game::Core {

void GameConfig::Reflect(Platform::Visitor& v) {
  SingletonModule::Reflect(v);
  v.Field("Shared", shared_);
}

}  // namespace Talvo::Game::Core
