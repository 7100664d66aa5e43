// Screen metrics shared by the layout, the event system and the host.
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

// Keeps one shared set of screen metrics, cleaned up by the setters and read back by the getters.
// safeArea() is derived from the stored size and insets at each call, so those two may be set in
// either order.
struct ScreenState {
  int width = 540;
  int height = 960;
  float dpi = Screen::kDefaultDpi;
  float insets[4] = {0, 0, 0, 0};  // left, top, right, bottom
};
ScreenState& State() {
  static ScreenState state;
  return state;
}

}  // namespace

int Screen::width() {
  return State().width;
}
int Screen::height() {
  return State().height;
}
float Screen::dpi() {
  return State().dpi;
}

void Screen::SetSize(int width, int height) {
  // At least 1, because the canvas scale takes a logarithm of the size and SafeArea divides by it.
  State().width = width < 1 ? 1 : width;
  State().height = height < 1 ? 1 : height;
}

void Screen::SetDpi(float dotsPerInch) {
  State().dpi = std::isfinite(dotsPerInch) && dotsPerInch > 0 ? dotsPerInch : kDefaultDpi;
}

Rect Screen::safeArea() {
  const ScreenState& s = State();
  const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  // Capping each side at half keeps the remainder from going negative: width 540 with insets 400
  // and 100 gives 270 and 100, leaving 170.
  const float left = std::min(s.insets[0], w / 2), right = std::min(s.insets[2], w / 2);
  const float top = std::min(s.insets[1], h / 2), bottom = std::min(s.insets[3], h / 2);
  return Rect{left, bottom, w - left - right, h - top - bottom};
}

void Screen::SetSafeInsets(float left, float top, float right, float bottom) {
  const float given[4] = {left, top, right, bottom};
  for (int i = 0; i < 4; ++i)
    State().insets[i] = std::isfinite(given[i]) && given[i] > 0 ? given[i] : 0;
}

void Screen::ResetForTests() {
  State() = ScreenState{};
}

}  // namespace Platform
