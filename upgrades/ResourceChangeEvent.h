// Asks every resource of the given name to add an amount (negative amounts subtract).
#pragma once

#include <string>
#include <utility>

#include "core/Utility/FormattedName.h"
#include "platform/assets/Visitor.h"

namespace Talvo::Hestor::UpgradeSystem {

struct ResourceChangeEvent {
  PLATFORM_TYPE_NAME(ResourceChangeEvent)

  std::string resourceName;
  float valueChange = 0;

  ResourceChangeEvent() = default;
  ResourceChangeEvent(std::string resourceName, float valueChange)
      : resourceName(std::move(resourceName)), valueChange(valueChange) {}

  void Reflect(Platform::Visitor& v) {
    v.Field("resourceName", resourceName);
    v.Field("valueChange", valueChange);
  }
};

}  // namespace Talvo::Hestor::UpgradeSystem
