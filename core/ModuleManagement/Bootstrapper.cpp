// The start-up entry.
#include "core/ModuleManagement/Bootstrapper.h"

#include <exception>

#include "core/ModuleManagement/ModuleRegistry.h"
#include "core/Utility/BuiltInResources.h"
#include "platform/engine/Errors.h"

namespace Talvo::Hestor::Common::ModuleManagement {

void Bootstrapper::Bootstrap() {
  ModuleRegistry::Load().Bootstrap();
}

void Bootstrapper::RunStartupEntry(Platform::AssetDatabase& resources) {
  Utility::BuiltInResources::Install(&resources);
  try {
    Bootstrap();
  } catch (...) {
    Platform::ReportException("Bootstrap", "Bootstrapper", std::current_exception());
  }
}

}  // namespace Talvo::Hestor::Common::ModuleManagement
