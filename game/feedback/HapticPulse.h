// HapticPulse: a short vibration a button or any data-bound call can ask for ("Pulse"), e.g.
// the claim button's.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

namespace Talvo::Game {

class HapticPulse final : public Platform::Component {
  PLATFORM_TYPE_NAME(HapticPulse)

 public:
  int32_t milliseconds = 40;

  void Pulse();
  void Reflect(Platform::Visitor& v) override;
};

}  // namespace Talvo::Game
