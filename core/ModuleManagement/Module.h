// Module: the base of the framework's configuration and long-lived services, data assets
// that the bootstrap brings to life in two passes before the first scene loads.
#pragma once

#include "platform/assets/DataAsset.h"

namespace Talvo::Hestor::Common::ModuleManagement {

// Concrete modules override Init and InitSecondPass; only SingletonModule<T> overrides
// Bootstrap, so that registration always comes before a module's own first-pass work.
class Module : public Platform::DataAsset {
 public:
  // First pass: a module may rely on itself and the singleton modules listed before it.
  virtual void Bootstrap() { Init(); }
  // Second pass: every singleton module of the registry is registered and initialised.
  virtual void BootstrapSecondPass() { InitSecondPass(); }
  virtual void Init() {}
  virtual void InitSecondPass() {}

 protected:
  Module() = default;
};

}  // namespace Talvo::Hestor::Common::ModuleManagement
