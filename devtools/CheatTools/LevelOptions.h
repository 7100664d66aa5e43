// The level list the cheat tools show: one drop-down option per level of the active
// database, in index order, reading the level's name.
#pragma once

#include <string>
#include <vector>

namespace Platform {
class Dropdown;
}

namespace Talvo::Hestor::Common::Cheats {

class LevelOptions {
 public:
  LevelOptions() = delete;

  // The names, empty (logged for `tool`) without an active database.
  static std::vector<std::string> Names(const std::string& tool);
  // The text of option `index` of the drop-down, empty when there is no such option.
  static std::string OptionText(const Platform::Dropdown& dropdown, int32_t index);
};

}  // namespace Talvo::Hestor::Common::Cheats
