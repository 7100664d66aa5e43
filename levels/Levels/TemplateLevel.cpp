// Template level handles.
#include "levels/Levels/TemplateLevel.h"

namespace Talvo::Hestor::Common::LevelManagement::Levels {

// Looks the template up on each call, so the name goes empty once the template unloads.
std::string TemplateLevel::Name() const {
  const Platform::ObjectTemplate* level = Template();
  return level ? level->name() : std::string();
}

}  // namespace Talvo::Hestor::Common::LevelManagement::Levels
