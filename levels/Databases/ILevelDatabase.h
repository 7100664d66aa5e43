// The level list as game code and tools see it, whatever kind of level it holds.
#pragma once

#include <cstdint>
#include <string>

#include "levels/Levels/ILevel.h"

namespace Talvo::Hestor::Common::LevelManagement::Databases {

class ILevelDatabase {
 public:
  virtual ~ILevelDatabase() = default;

  virtual int32_t LevelCount() const = 0;
  // The level at a 0-based index; an index outside 0..LevelCount-1 throws std::out_of_range
  // (the loader corrects indices before it asks).
  virtual LevelManagement::Levels::ILevel& Item(int32_t index) = 0;

  // The formatted name of the concrete database class, for the level service locator.
  virtual const std::string& GetFormattedName() const = 0;

 protected:
  ILevelDatabase() = default;
  ILevelDatabase(const ILevelDatabase&) = default;
  ILevelDatabase& operator=(const ILevelDatabase&) = default;
};

}  // namespace Talvo::Hestor::Common::LevelManagement::Databases
