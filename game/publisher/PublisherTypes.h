// Registration of the publisher bridge and presentation types for data files.
#pragma once

namespace Talvo::Game {

void RegisterPublisherTypes();

}  // namespace Talvo::Game
