// Registration of the money and permanent-upgrade types for data files.
#pragma once

namespace Talvo::Game {

void RegisterEconomyTypes();

}  // namespace Talvo::Game
