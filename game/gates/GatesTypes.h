// Registration of the gate and conveyor components by the names data files use.
#pragma once

namespace Talvo::Game {

void RegisterGatesTypes();

}  // namespace Talvo::Game
