// One registration on an interface bus: a provider and its priority.
#pragma once

#include <cstdint>

#include "core/Utility/FormattedName.h"

namespace Talvo::Hestor::Common::InterfaceBus {

template <class TInterface>
struct InterfaceBusEntry {
  PLATFORM_TYPE_NAME(InterfaceBusEntry)

  InterfaceBusEntry(TInterface* reference, int32_t priority)
      : priority(priority), reference(reference) {}

  int32_t priority;
  TInterface* reference;
};

}  // namespace Talvo::Hestor::Common::InterfaceBus
