// Registration of the game-flow types (states, menus, HUD, cameras) for data files.
#pragma once

namespace Talvo::Game {

void RegisterFlowTypes();

}  // namespace Talvo::Game
