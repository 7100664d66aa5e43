// Level names for the cheat tools' drop-down lists.
#include "devtools/CheatTools/LevelOptions.h"

#include <cstdint>

#include "devtools/Common/LevelAccess.h"
#include "levels/Databases/ILevelDatabase.h"
#include "platform/ui/Dropdown.h"

namespace Talvo::Hestor::Common::Cheats {

// Lists the names of the active database's levels and reads an option's text back by its index.
// Position i in the list is level i of the database, so callers must not sort or filter it if they
// use positions as level indices.
std::vector<std::string> LevelOptions::Names(const std::string& tool) {
  std::vector<std::string> names;
  auto* database = DevTools::LevelAccess::Database("list the levels in " + tool);
  if (!database) return names;
  for (int32_t i = 0; i < database->LevelCount(); ++i) names.push_back(database->Item(i).Name());
  return names;
}

std::string LevelOptions::OptionText(const Platform::Dropdown& dropdown, int32_t index) {
  // The sign is tested before the cast, since -1 as a size_t would become a huge number.
  if (index < 0 || static_cast<size_t>(index) >= dropdown.options.size()) return {};
  return dropdown.options[static_cast<size_t>(index)].text;
}

}  // namespace Talvo::Hestor::Common::Cheats
