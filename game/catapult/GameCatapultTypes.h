// The catapult's components, registered by the names data files use.
#pragma once

namespace Talvo::Game {

void RegisterGameCatapultTypes();

}  // namespace Talvo::Game
