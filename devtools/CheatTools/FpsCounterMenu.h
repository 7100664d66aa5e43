// FpsCounterMenu: a hidden panel for a frame-rate display. It survives scene loads, is
// found on the interface bus under its own type, and stays hidden until something shows it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/TypeName.h"

namespace Talvo::Hestor::Common::Cheats {

class FpsCounterMenu : public Platform::Component {
  PLATFORM_TYPE_NAME(FpsCounterMenu)

 public:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
};

}  // namespace Talvo::Hestor::Common::Cheats
