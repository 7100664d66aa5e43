// Haptics: short vibrations where the device offers them (the browser's vibration call on a
// phone; nothing on the desktop). The host installs the back end; the player's switch turns
// them off for the whole game.
#pragma once

#include <functional>

namespace Platform {

class Haptics {
 public:
  // A pulse of `milliseconds` (cut to 1..1000); nothing when off or without a back end.
  static void Vibrate(int milliseconds);
  static bool enabled();
  static void SetEnabled(bool enabled);
  // What makes the device vibrate; empty removes it.
  static void SetBackEnd(std::function<void(int milliseconds)> backEnd);

  static void ResetForTests();
};

}  // namespace Platform
