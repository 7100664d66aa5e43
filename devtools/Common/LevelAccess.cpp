// Reaching level management from the developer tools.
#include "devtools/Common/LevelAccess.h"

#include <optional>
#include <string>

#include "levels/LevelServiceLocator.h"
#include "levels/Loaders/ILevelLoader.h"
#include "levels/ProgressionManager.h"
#include "platform/app/Log.h"

namespace Talvo::Hestor::Common::DevTools {
namespace {

namespace LM = Talvo::Hestor::Common::LevelManagement;

// Looks up the active loader, database or progression manager afresh on each call and returns a
// plain pointer, or null after logging the caller's operation. A missing locator and a locator
// without the wanted service end in the same error. Callers must test the result, but need not log
// the failure again.
LM::LevelServiceLocator* Locator() {
  return LM::LevelServiceLocator::HasInstance() ? &LM::LevelServiceLocator::Instance() : nullptr;
}

// The operation must read on from "Failed to", so it starts with a verb, as in "list the levels in
// " and a tool's name.
void Missing(std::string_view operation, const char* what) {
  Platform::Log::Error("Failed to " + std::string(operation) + ": no active " + what +
                       " is registered with the LevelServiceLocator.");
}

}  // namespace

LM::Loaders::ILevelLoader* LevelAccess::Loader(std::string_view operation) {
  LM::LevelServiceLocator* locator = Locator();
  LM::Loaders::ILevelLoader* loader = locator ? locator->ActiveLoader() : nullptr;
  if (!loader) Missing(operation, "level loader");
  return loader;
}

LM::Loaders::ILevelLoader* LevelAccess::LoaderInPlay(std::string_view operation) {
  LM::Loaders::ILevelLoader* loader = Loader(operation);
  // A null loader has already been logged by Loader, so it skips this branch and each failure
  // gives one message.
  if (loader && !loader->HasFirstLevelOfTheSessionLoaded()) {
    Platform::Log::Warning("Failed to " + std::string(operation) +
                           ": the game has not loaded its first level yet.");
    return nullptr;
  }
  return loader;
}

LM::Databases::ILevelDatabase* LevelAccess::Database(std::string_view operation) {
  LM::LevelServiceLocator* locator = Locator();
  LM::Databases::ILevelDatabase* database = locator ? locator->ActiveDatabase() : nullptr;
  if (!database) Missing(operation, "level database");
  return database;
}

LM::ProgressionManager* LevelAccess::Progression(std::string_view operation) {
  LM::LevelServiceLocator* locator = Locator();
  LM::ProgressionManager* progression = locator ? locator->ActiveProgressionManager() : nullptr;
  if (!progression) Missing(operation, "progression manager");
  return progression;
}

// Takes a reference, so the caller must first have checked the pointer from Progression for null.
void LevelAccess::CompleteCurrentLevel(LM::ProgressionManager& progression) {
  // The leading true and 0 are the win and its score; the three empty optionals pass no value.
  progression.HandleLevelComplete(true, 0, std::nullopt, std::nullopt, std::nullopt, true, true,
                                  true, true, true);
}

}  // namespace Talvo::Hestor::Common::DevTools
