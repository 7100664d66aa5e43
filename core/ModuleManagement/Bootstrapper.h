// Bootstrapper: the start-up entry that brings every module of the registry to life,
// once per run, before the first scene loads.
#pragma once

#include <string>

namespace Platform {
class AssetDatabase;
}

namespace Talvo::Hestor::Common::ModuleManagement {

class Bootstrapper {
 public:
  Bootstrapper() = delete;

  // ModuleRegistry::Load().Bootstrap(); what it throws leaves the call.
  static void Bootstrap();

  // What the application calls right before its first scene load: installs `resources`
  // as the built-in resources (it must outlive the run) and runs Bootstrap, reporting an
  // exception that escapes it the way the engine reports a failing hook, so that the game
  // goes on without the modules that did not come up. The types that data files name must
  // be registered before.
  //
  // When the start-up fails because a file it needs has errors (the registry, a module),
  // those errors are the report: what the failure throws only follows from them and is
  // not logged again. Returns the message of the load error that stopped it (already
  // logged), or empty when nothing did.
  static std::string RunStartupEntry(Platform::AssetDatabase& resources);
};

}  // namespace Talvo::Hestor::Common::ModuleManagement
