// A local axis of a transform, as RotateAround turns about it.
#pragma once

#include <cstdint>
#include <string_view>

namespace Talvo::Hestor::Common::Utility {

enum class RotateAxis : int32_t { x = 0, y = 1, z = 2 };

constexpr std::string_view EnumName(RotateAxis axis) {
  switch (axis) {
    case RotateAxis::x:
      return "x";
    case RotateAxis::y:
      return "y";
    case RotateAxis::z:
      return "z";
  }
  return {};
}

}  // namespace Talvo::Hestor::Common::Utility
