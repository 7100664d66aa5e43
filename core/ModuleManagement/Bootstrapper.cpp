// The start-up entry.
#include "core/ModuleManagement/Bootstrapper.h"

#include <exception>
#include <string>

#include "core/ModuleManagement/ModuleRegistry.h"
#include "core/Utility/BuiltInResources.h"
#include "platform/app/Log.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/engine/Errors.h"

namespace Talvo::Hestor::Common::ModuleManagement {

void Bootstrapper::Bootstrap() {
  ModuleRegistry::Load().Bootstrap();
}

namespace {

// An empty list brings nothing up, and nothing says so later but a missing module; logged
// as load errors are, with the file and the JSON path. (An asset listed twice is the
// bootstrap's to judge: a singleton throws, a plain module starts twice.)
void CheckModuleList(const ModuleRegistry& registry) {
  if (!registry.modules.empty()) return;
  const std::string file =
      registry.path().empty() ? std::string(ModuleRegistry::StaticTypeName()) : registry.path();
  Platform::Log::Error("Failed to bootstrap '" + file +
                       "': /modules: expected at least one module, found an empty list.");
}

}  // namespace

std::string Bootstrapper::RunStartupEntry(Platform::AssetDatabase& resources) {
  Utility::BuiltInResources::Install(&resources);
  const size_t errorsBefore = resources.errors().size();
  try {
    CheckModuleList(ModuleRegistry::Load());
    Bootstrap();
  } catch (...) {
    // The load error most others follow from (the registry's or a module's cause).
    const auto& errors = resources.errors();
    const Platform::LoadError* cause = nullptr;
    for (size_t i = errorsBefore; i < errors.size(); ++i)
      if (!cause || errors[i].followOn > cause->followOn) cause = &errors[i];
    if (cause) return cause->Message();
    Platform::ReportException("Bootstrap", "Bootstrapper", std::current_exception());
  }
  return {};
}

}  // namespace Talvo::Hestor::Common::ModuleManagement
