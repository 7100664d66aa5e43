// Scalar helpers beyond Platform::Math.
#pragma once

namespace Talvo::Hestor::Common::Utility {

class MathUtility {
 public:
  MathUtility() = delete;

  // 1, -1, or 0 (also for NaN).
  static float Sign(float value) { return value > 0 ? 1.0f : (value < 0 ? -1.0f : 0.0f); }
  static float InverseLerpUnclamped(float min, float max, float val) {
    return (val - min) / (max - min);
  }
};

}  // namespace Talvo::Hestor::Common::Utility
