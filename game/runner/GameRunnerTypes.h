// The runner's components, registered by the names data files use.
#pragma once

namespace Talvo::Game {

void RegisterGameRunnerTypes();

}  // namespace Talvo::Game
