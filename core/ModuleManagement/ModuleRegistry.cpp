// The two bootstrap passes over the registry's list.
#include "core/ModuleManagement/ModuleRegistry.h"

#include <string>

#include "core/Core/HestorCommonException.h"
#include "core/Utility/NumberText.h"
#include "core/Utility/Utils.h"

namespace Talvo::Hestor::Common::ModuleManagement {

ModuleRegistry& ModuleRegistry::Load() {
  return Utility::Utils::LoadSingleResource<ModuleRegistry>("ModuleRegistry");
}

Module& ModuleRegistry::EntryAt(size_t index) const {
  Module* module = modules[index].get();
  if (!module) {
    // Nothing can stand in for a missing module, and the ones after it may rely on it.
    const std::string& where = path().empty() ? std::string(StaticTypeName()) : path();
    throw Core::HestorCommonException(
        "Failed to bootstrap '" + where + "': ModuleRegistry.modules[" +
        Utility::NumberText::Integer(static_cast<int64_t>(index)) +
        "] is not set. Point it at a module asset or remove the entry.");
  }
  return *module;
}

void ModuleRegistry::Bootstrap() {
  // Indices, not iterators: a module's Init may touch the list it stands in.
  for (size_t i = 0; i < modules.size(); ++i) EntryAt(i).Bootstrap();
  for (size_t i = 0; i < modules.size(); ++i) EntryAt(i).BootstrapSecondPass();
}

}  // namespace Talvo::Hestor::Common::ModuleManagement
