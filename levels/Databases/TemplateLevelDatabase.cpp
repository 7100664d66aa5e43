// The template level database's data.
#include "levels/Databases/TemplateLevelDatabase.h"

#include <string>

#include "platform/app/Log.h"

namespace Talvo::Hestor::Common::LevelManagement::Databases {

// Adds a template check to the base's start-up and stores the level list under "Levels". A missing
// template is logged and the loop goes on, so one start reports each such entry by its 0-based
// position.
void TemplateLevelDatabase::Init() {
  LevelDatabase::Init();
  const std::string file = path().empty() ? FormattedDatabaseTypeName() : path();
  for (size_t i = 0; i < levels_.size(); ++i) {
    if (levels_[i].Template()) continue;
    Platform::Log::Error("Failed to check the levels of '" + file + "': /Levels/" +
                         std::to_string(i) + "/template: expected an object template, found none.");
  }
}

void TemplateLevelDatabase::Reflect(Platform::Visitor& v) {
  LevelDatabase::Reflect(v);
  // A level whose file has errors costs that level only: the list loads without it.
  v.Field("Levels", levels_, Platform::LeaveOutFailed);
}

}  // namespace Talvo::Hestor::Common::LevelManagement::Databases
