// The size of the screen the UI is laid out for, in pixels, and its pixel density.
#pragma once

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

  static void ResetForTests();
};

}  // namespace Platform
