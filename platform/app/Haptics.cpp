// The vibration switch and back end.
#include "platform/app/Haptics.h"

#include <algorithm>

namespace Platform {
namespace {

// Passes vibration requests to one installed function, subject to one on/off switch; both live in
// a single state shared by the whole process.
struct HapticsState {
  bool enabled = true;
  std::function<void(int)> backEnd;
};
HapticsState& State() {
  static HapticsState state;
  return state;
}

}  // namespace

void Haptics::Vibrate(int milliseconds) {
  HapticsState& s = State();
  if (!s.enabled || !s.backEnd || milliseconds <= 0) return;
  // Zero and negative lengths have already returned, so only the upper end needs cutting: 5000
  // becomes 1000.
  s.backEnd(std::min(milliseconds, 1000));
}

bool Haptics::enabled() {
  return State().enabled;
}

void Haptics::SetEnabled(bool enabled) {
  State().enabled = enabled;
}

void Haptics::SetBackEnd(std::function<void(int)> backEnd) {
  State().backEnd = std::move(backEnd);
}

void Haptics::ResetForTests() {
  State() = HapticsState{};
}

}  // namespace Platform
