// The list of every singleton module type that has registered an instance in this run, so
// that tests can forget them all at once.
#pragma once

namespace Talvo::Hestor::Common::ModuleManagement {

class ModuleResets {
 public:
  ModuleResets() = delete;

  // Called once per singleton module type, the first time it registers an instance.
  static void Add(void (*reset)());
  // Unregisters the instance of every singleton module type used so far (tests only).
  static void ResetAllForTests();
};

}  // namespace Talvo::Hestor::Common::ModuleManagement
