// Resets every interface bus that has been used, so that tests start from empty buses
// without naming each service type.
#pragma once

namespace Talvo::Hestor::Common::InterfaceBus {

class InterfaceBusResets {
 public:
  InterfaceBusResets() = delete;

  // Called by each bus on its first registration.
  static void Add(void (*reset)());
  static void ResetAllForTests();
};

}  // namespace Talvo::Hestor::Common::InterfaceBus
