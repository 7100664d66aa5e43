// Swapping template levels in the running scene.
#include "levels/Loaders/TemplateLevelLoader.h"

#include <stdexcept>
#include <string>

#include "core/Utility/Extensions.h"
#include "platform/app/Log.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/engine/ObjectOps.h"

namespace Talvo::Hestor::Common::LevelManagement::Loaders {

// Checks, removes and creates the object copy that stands for a level. Prepare and Load both
// resolve the template through TemplateOf, so a level without one throws before anything is
// instantiated. Unload and Load share currentLevelRuntime_: Unload has to run while it still
// refers to the old copy, because Load overwrites it with the new one.
Databases::TemplateLevelDatabase& TemplateLevelLoader::LevelDatabase() {
  return Databases::TemplateLevelDatabase::Instance();
}

namespace {

// The index only serves the error text; the template comes from the level entry itself.
Platform::ObjectTemplate& TemplateOf(int32_t levelIndex,
                                     const LevelManagement::Levels::TemplateLevel& level) {
  Platform::ObjectTemplate* content = level.Template();
  if (!content) {
    throw std::invalid_argument("TemplateLevel " + std::to_string(levelIndex) + " of " +
                                Databases::TemplateLevelDatabase::FormattedDatabaseTypeName() +
                                " has no template");
  }
  return *content;
}

}  // namespace

void TemplateLevelLoader::Prepare(
    int32_t levelIndexToLoad, const LevelManagement::Levels::TemplateLevel& levelInDatabaseToLoad) {
  // The returned reference is unused: the call is made for the exception it throws.
  TemplateOf(levelIndexToLoad, levelInDatabaseToLoad);
}

void TemplateLevelLoader::Unload(
    int32_t /*levelIndexToLoad*/,
    const LevelManagement::Levels::TemplateLevel& /*levelInDatabaseToLoad*/) {
  Platform::SceneObject* previous = currentLevelRuntime_.get();
  // An empty reference is normal on the first load, so leave before the name is read through a
  // null pointer.
  if (!previous) return;
  Platform::Log::Info(FormattedLoaderTypeName() + ": Unloading " + previous->name());
  Platform::Destroy(previous);
}

void TemplateLevelLoader::Load(
    int32_t levelIndexToLoad, const LevelManagement::Levels::TemplateLevel& levelInDatabaseToLoad) {
  Platform::ObjectTemplate& level = TemplateOf(levelIndexToLoad, levelInDatabaseToLoad);
  Platform::Log::Info(FormattedLoaderTypeName() + ": Loading " + level.name());
  Platform::SceneObject& copy = Platform::Instantiate(level);
  currentLevelRuntime_ = &copy;
  // Applied to the copy, so the shared template keeps its own placement.
  Utility::Extensions::ResetLocalPosRot(copy.transform());
}

void TemplateLevelLoader::Cleanup(
    int32_t /*levelIndexToLoad*/,
    const LevelManagement::Levels::TemplateLevel& /*levelInDatabaseToLoad*/) {
  // The asset database keeps every template it loaded for the whole run (levels are
  // shared, not copied per load), so there is nothing unreferenced to release.
  Platform::Log::Info(FormattedLoaderTypeName() + ": Cleaning up");
}

}  // namespace Talvo::Hestor::Common::LevelManagement::Loaders
