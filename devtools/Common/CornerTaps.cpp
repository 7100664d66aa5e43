// Corner points, the primary pointer's press and the expiry of tap times.
#include "devtools/Common/CornerTaps.h"

#include "platform/app/Math.h"
#include "platform/ui/Input.h"
#include "platform/ui/Screen.h"

namespace Talvo::Hestor::Common::DevTools {

// Supplies the parts of a corner-tap gesture: a corner's point, this frame's press, a distance
// test and the expiry of old taps. The caller combines them and adds the tap times itself. The
// screen size is read on each call, so a resize takes effect at once.
Platform::Vector2 CornerTaps::CornerPoint(Pivot pivot) {
  const float w = static_cast<float>(Platform::Screen::width());
  const float h = static_cast<float>(Platform::Screen::height());
  switch (pivot) {
    case Pivot::TopLeft:
      return {0, h};
    case Pivot::TopRight:
      return {w, h};
    case Pivot::BottomLeft:
      return {0, 0};
    case Pivot::BottomRight:
      return {w, 0};
  }
  // Reached only by a value outside the enum, which is treated as TopLeft.
  return {0, h};
}

std::optional<Platform::Vector2> CornerTaps::PrimaryPressThisFrame() {
  if (!Platform::Input::GetPointerDown()) return std::nullopt;
  return Platform::Input::pointerPosition();
}

bool CornerTaps::IsNear(Platform::Vector2 corner, Platform::Vector2 position, float radius) {
  const Platform::Vector2 d = position - corner;
  return glm::length(d) < radius;
}

// Stops at the first time that is recent enough, so times must stay oldest first. With now 10 and
// duration 2, 8.0 is dropped and 8.5 stays.
void CornerTaps::Expire(double now, float duration) {
  while (!times.empty() && now - times.front() >= static_cast<double>(duration)) times.pop_front();
}

}  // namespace Talvo::Hestor::Common::DevTools
