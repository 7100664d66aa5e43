// Screen metrics shared by the layout, the event system and the host.
#include "platform/ui/Screen.h"

#include <cmath>

namespace Platform {
namespace {

struct ScreenState {
  int width = 540;
  int height = 960;
  float dpi = Screen::kDefaultDpi;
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
  State().width = width < 1 ? 1 : width;
  State().height = height < 1 ? 1 : height;
}

void Screen::SetDpi(float dotsPerInch) {
  State().dpi = std::isfinite(dotsPerInch) && dotsPerInch > 0 ? dotsPerInch : kDefaultDpi;
}

void Screen::ResetForTests() {
  State() = ScreenState{};
}

}  // namespace Platform
