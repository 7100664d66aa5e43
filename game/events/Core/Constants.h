// Constants: the game's name texts, used to name its assets in the editor tools.
#pragma once

#include <string_view>

namespace Talvo::Game::Core {

struct Constants {
  static constexpr std::string_view GameName = "GAME NAME HERE";
  static constexpr std::string_view MenuPrefix = "Talvo/GAME NAME HERE";
};

}  // namespace Talvo::Game::Core
