// A vibration on request.
#include "game/feedback/HapticPulse.h"

#include "platform/app/Haptics.h"
#include "platform/assets/Visitor.h"

namespace Talvo::Game {

// Hands the configured length to the device's haptics; data reaches the call through the name
// "Pulse" bound in Reflect.
void HapticPulse::Pulse() {
  Platform::Haptics::Vibrate(milliseconds);
}

void HapticPulse::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("milliseconds", milliseconds);
  v.Method("Pulse", &HapticPulse::Pulse);
}

}  // namespace Talvo::Game
