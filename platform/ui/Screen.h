// The size of the screen the UI is laid out for, in pixels, and its pixel density.
#pragma once

#include "platform/ui/Rect.h"

namespace Platform {

class Screen {
 public:
  static constexpr float kDefaultDpi = 160;

  static int width();
  static int height();
  // Dots per inch of the display; 160 when the host could not find out.
  static float dpi();

  // Set by the host when the window opens or changes size; sizes below 1 are raised to 1.
  static void SetSize(int width, int height);
  // Values that are not positive numbers restore the default.
  static void SetDpi(float dotsPerInch);

  // The part of the screen no notch, rounded corner or system bar covers, in pixels with
  // the origin at the bottom left; the whole screen unless the host says otherwise.
  static Rect safeArea();
  // Insets in pixels from each edge; negative or non-finite ones count as 0, and insets
  // that would leave nothing are cut to half the screen each.
  static void SetSafeInsets(float left, float top, float right, float bottom);

  static void ResetForTests();
};

}  // namespace Platform
