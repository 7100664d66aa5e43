// One stage of an upgrade: the values it gives and the price of reaching it.
#pragma once

#include "platform/assets/Visitor.h"

namespace Talvo::Hestor::UpgradeSystem {

template <class T>
struct UpgradeStage {
  T UpgradedValue{};
  float Price = 0;

  void Reflect(Platform::Visitor& v) {
    v.Field("UpgradedValue", UpgradedValue);
    v.Field("Price", Price);
  }
};

}  // namespace Talvo::Hestor::UpgradeSystem
