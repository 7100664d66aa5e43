// Registration of the game vocabulary's data types.
#include "game/events/GameEventsTypes.h"

#include "game/events/Core/GameConfig.h"
#include "platform/assets/TypeRegistry.h"

namespace Talvo::Game {

void RegisterGameEventsTypes() {
  Platform::RegisterType<Core::GameConfig>();
}

}  // namespace Talvo::Game
