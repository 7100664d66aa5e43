// The game vocabulary's data types, registered by the names data files use
// ("type": "GameConfig").
#pragma once

namespace Talvo::Game {

void RegisterGameEventsTypes();

}  // namespace Talvo::Game
