// Registration of the active level loader, database and progression manager.
#include "levels/LevelServiceLocator.h"

#include <string_view>

#include "core/Core/HestorCommonException.h"
#include "core/Events/LevelStartEvent.h"
#include "levels/Databases/ILevelDatabase.h"
#include "levels/Loaders/ILevelLoader.h"
#include "levels/ProgressionManager.h"
#include "platform/app/Log.h"

namespace Talvo::Hestor::Common::LevelManagement {

namespace {

// Keeps one active loader, database and progression manager, each filled through the same
// sequence: null is logged, the same instance is ignored with a warning, a second live instance
// throws, and otherwise the type is logged and the slot set. The getters return null for an engine
// object that has been destroyed, so a successor can register in its place. The plain setters skip
// all these checks.
constexpr std::string_view kPrefix = "LevelServiceLocator: ";

// The three texts of one kind of registration ("level loader", ...).
void LogSameInstance(std::string_view kind) {
  Platform::Log::Warning(std::string(kPrefix) + "The same " + std::string(kind) +
                         " is trying to register itself again. Ignoring.");
}

// Adds the plural "s" itself, so kind must be singular: "level loader" becomes "Multiple level
// loaders detected!".
[[noreturn]] void ThrowMultiple(std::string_view kind) {
  throw Core::HestorCommonException(std::string(kPrefix) + "Multiple " + std::string(kind) +
                                    "s detected! Check the module registry and make sure there "
                                    "is only one " +
                                    std::string(kind) + " registered.");
}

void LogNull(std::string_view kind) {
  Platform::Log::Error("Failed to register a " + std::string(kind) +
                       " with the LevelServiceLocator: the instance is null.");
}

void LogRegistering(std::string_view kind, std::string_view typeName) {
  Platform::Log::Info(std::string(kPrefix) + "Registering " + std::string(kind) + " (" +
                      std::string(typeName) + ")");
}

// No loader (the registered one has been destroyed) reads as no level: (-1, -1).
LevelStartEvent CurrentLevelOfActiveLoader() {
  // This function stays installed as the provider even if the locator goes away, so it asks
  // HasInstance before it touches Instance.
  Loaders::ILevelLoader* loader =
      LevelServiceLocator::HasInstance() ? LevelServiceLocator::Instance().ActiveLoader() : nullptr;
  if (!loader) return LevelStartEvent(-1, -1);
  return LevelStartEvent(loader->CurrentLevelIndex(), loader->VirtualCurrentLevelIndex());
}

}  // namespace

// The cast finds the engine object behind the interface, if there is one, and get() then checks
// that it still exists. An instance of another kind is untracked and its pointer is returned as it
// is, so it must be cleared from the slot before it is deleted. Setting null leaves the slot empty
// and untracked.
template <class T>
void LevelServiceLocator::Slot<T>::set(T* value) {
  instance = value;
  auto* asObject = dynamic_cast<Platform::Object*>(value);
  object = asObject;
  tracked = asObject != nullptr;
}

Loaders::ILevelLoader* LevelServiceLocator::ActiveLoader() const {
  return activeLoader_.get();
}

// Replaces or, with null, clears the loader without a duplicate check; it does not install the
// LevelStartEvent provider, which only RegisterActiveLoader does.
void LevelServiceLocator::SetActiveLoader(Loaders::ILevelLoader* loader) {
  activeLoader_.set(loader);
}

Databases::ILevelDatabase* LevelServiceLocator::ActiveDatabase() const {
  return activeDatabase_.get();
}

void LevelServiceLocator::SetActiveDatabase(Databases::ILevelDatabase* database) {
  activeDatabase_.set(database);
}

ProgressionManager* LevelServiceLocator::ActiveProgressionManager() const {
  return activeProgressionManager_.get();
}

void LevelServiceLocator::SetActiveProgressionManager(ProgressionManager* progressionManager) {
  // A Ref to the concrete class is enough here; the other two are held by interface and need a
  // Slot.
  activeProgressionManager_ = progressionManager;
}

void LevelServiceLocator::RegisterActiveLoader(Loaders::ILevelLoader* levelLoader) {
  constexpr std::string_view kind = "level loader";
  if (!levelLoader) {
    LogNull(kind);
    return;
  }
  Loaders::ILevelLoader* current = ActiveLoader();
  if (current && current == levelLoader) {
    LogSameInstance(kind);
    return;
  }
  // Throws before the slot is written, so the loader registered first stays active.
  if (current) ThrowMultiple(kind);
  LogRegistering(kind, levelLoader->GetFormattedName());
  SetActiveLoader(levelLoader);
  // The framework core cannot see the level system, so LevelStartEvent::CurrentLevel reads
  // the active loader through this provider.
  LevelStartEvent::SetCurrentLevelProvider(&CurrentLevelOfActiveLoader);
}

void LevelServiceLocator::RegisterActiveDatabase(Databases::ILevelDatabase* levelDatabase) {
  constexpr std::string_view kind = "level database";
  if (!levelDatabase) {
    LogNull(kind);
    return;
  }
  Databases::ILevelDatabase* current = ActiveDatabase();
  if (current && current == levelDatabase) {
    LogSameInstance(kind);
    return;
  }
  // A destroyed database already reads as null here, so only a second living one gets this far and
  // throws.
  if (current) ThrowMultiple(kind);
  LogRegistering(kind, levelDatabase->GetFormattedName());
  SetActiveDatabase(levelDatabase);
}

void LevelServiceLocator::RegisterActiveProgressionManager(ProgressionManager* progressionManager) {
  constexpr std::string_view kind = "progression manager";
  if (!progressionManager) {
    LogNull(kind);
    return;
  }
  ProgressionManager* current = ActiveProgressionManager();
  if (current && current == progressionManager) {
    LogSameInstance(kind);
    return;
  }
  if (current) ThrowMultiple(kind);
  LogRegistering(kind, progressionManager->GetTypeName());
  SetActiveProgressionManager(progressionManager);
}

}  // namespace Talvo::Hestor::Common::LevelManagement
