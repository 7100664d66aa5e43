// The one place where game code and tools find the active level loader, level database
// and progression manager, so that none of them names a concrete loader or database.
#pragma once

#include <string>

#include "core/ModuleManagement/SingletonModule.h"
#include "platform/engine/Ref.h"

namespace Talvo::Hestor::Common::LevelManagement {

namespace Databases {
class ILevelDatabase;
}
namespace Loaders {
class ILevelLoader;
}
class ProgressionManager;

class LevelServiceLocator final : public ModuleManagement::SingletonModule<LevelServiceLocator> {
  PLATFORM_TYPE_NAME(LevelServiceLocator)

 public:
  // Each slot reads none until its module registers. A slot whose module (an engine object)
  // has been destroyed reads none too, rather than handing out a dangling pointer.
  Loaders::ILevelLoader* ActiveLoader() const;
  void SetActiveLoader(Loaders::ILevelLoader* loader);
  Databases::ILevelDatabase* ActiveDatabase() const;
  void SetActiveDatabase(Databases::ILevelDatabase* database);
  ProgressionManager* ActiveProgressionManager() const;
  void SetActiveProgressionManager(ProgressionManager* progressionManager);

  // The same instance again is ignored with a warning; another instance of the kind throws
  // HestorCommonException. Registering also points LevelStartEvent::CurrentLevel at the loader.
  void RegisterActiveLoader(Loaders::ILevelLoader* levelLoader);
  void RegisterActiveDatabase(Databases::ILevelDatabase* levelDatabase);
  void RegisterActiveProgressionManager(ProgressionManager* progressionManager);

 private:
  // An interface pointer and, when the instance is an engine object, a weak reference that
  // tells whether it still exists.
  template <class T>
  struct Slot {
    T* instance = nullptr;
    Platform::Ref<Platform::Object> object;
    bool tracked = false;

    T* get() const { return tracked && !object ? nullptr : instance; }
    void set(T* value);
  };

  Slot<Loaders::ILevelLoader> activeLoader_;
  Slot<Databases::ILevelDatabase> activeDatabase_;
  Platform::Ref<ProgressionManager> activeProgressionManager_;
};

}  // namespace Talvo::Hestor::Common::LevelManagement
