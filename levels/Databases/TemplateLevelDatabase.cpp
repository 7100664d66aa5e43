// The template level database's data.
#include "levels/Databases/TemplateLevelDatabase.h"

namespace Talvo::Hestor::Common::LevelManagement::Databases {

void TemplateLevelDatabase::Reflect(Platform::Visitor& v) {
  LevelDatabase::Reflect(v);
  v.Field("Levels", levels_);
}

}  // namespace Talvo::Hestor::Common::LevelManagement::Databases
