// Where the framework finds the application's built-in resources: the asset database the
// application installs at start (what lies under assets/resources).
#pragma once

namespace Platform {
class AssetDatabase;
}

namespace Talvo::Hestor::Common::Utility {

class BuiltInResources {
 public:
  BuiltInResources() = delete;

  // The database is not owned and must outlive every load; null uninstalls it.
  static void Install(Platform::AssetDatabase* database);
  // Null when none is installed; every load then finds nothing.
  static Platform::AssetDatabase* Current();
};

}  // namespace Talvo::Hestor::Common::Utility
