// The scene level database's data.
#include "levels/Databases/SceneLevelDatabase.h"

namespace Talvo::Hestor::Common::LevelManagement::Databases {

void SceneLevelDatabase::Reflect(Platform::Visitor& v) {
  LevelDatabase::Reflect(v);
  v.Field("Levels", levels_);
}

}  // namespace Talvo::Hestor::Common::LevelManagement::Databases
