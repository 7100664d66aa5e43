// Vector helpers beyond glm, and the lowest and highest finite vectors.
#pragma once

#include <limits>

#include "platform/app/MathTypes.h"

namespace Talvo::Hestor::Common::Utility {

class Vector3Utility {
 public:
  Vector3Utility() = delete;

  // Writable by design; ResetForTests restores them.
  static inline Platform::Vector3 MinValue{std::numeric_limits<float>::lowest()};
  static inline Platform::Vector3 MaxValue{std::numeric_limits<float>::max()};

  static Platform::Vector3 Divide(const Platform::Vector3& a, const Platform::Vector3& b) {
    return a / b;
  }
  // A point drawn uniformly in the unit disk, on the horizontal plane: (x, 0, y).
  static Platform::Vector3 GetRandomXZUnit();

  static void ResetForTests();
};

}  // namespace Talvo::Hestor::Common::Utility
