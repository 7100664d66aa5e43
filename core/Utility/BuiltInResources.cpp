// The installed resources database.
#include "core/Utility/BuiltInResources.h"

namespace Talvo::Hestor::Common::Utility {
namespace {

// Holds one process-wide database pointer, null until the first Install. Installed hands it out by
// reference, so Install overwrites the very slot Current reads.
Platform::AssetDatabase*& Installed() {
  static Platform::AssetDatabase* database = nullptr;
  return database;
}

}  // namespace

void BuiltInResources::Install(Platform::AssetDatabase* database) {
  Installed() = database;
}

Platform::AssetDatabase* BuiltInResources::Current() {
  return Installed();
}

}  // namespace Talvo::Hestor::Common::Utility
