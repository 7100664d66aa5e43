// ModuleRegistry: the data asset "ModuleRegistry" of the built-in resources that lists
// every module of the application in bootstrap order. It refers to its modules and owns
// none (the asset database owns them).
#pragma once

#include <vector>

#include "core/ModuleManagement/Module.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeName.h"

namespace Talvo::Hestor::Common::ModuleManagement {

class ModuleRegistry final : public Platform::DataAsset {
  PLATFORM_TYPE_NAME(ModuleRegistry)

 public:
  std::vector<Platform::Ref<Module>> modules;

  // The one registry of the built-in resources, looked up again on every call; throws as
  // Utils::LoadSingleResource does when there is none or more than one.
  static ModuleRegistry& Load();
  // Load().GetModules<T>().
  template <class T>
  static T* LoadModule() {
    return Load().GetModules<T>();
  }

  // Every entry's Bootstrap in list order, then every entry's BootstrapSecondPass. The
  // first exception stops it where it is thrown and leaves the call; so does an entry
  // that is not set (a HestorCommonException that names its index).
  void Bootstrap();

  // The first entry, in list order, that is a T or derives from T; null when none is.
  template <class T>
  T* GetModules() const {
    for (const auto& entry : modules) {
      if (T* module = dynamic_cast<T*>(entry.get())) return module;
    }
    return nullptr;
  }

  void Reflect(Platform::Visitor& v) override { v.Field("modules", modules); }

 private:
  Module& EntryAt(size_t index) const;
};

}  // namespace Talvo::Hestor::Common::ModuleManagement
