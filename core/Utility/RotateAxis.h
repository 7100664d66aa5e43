// A local axis of a transform, as RotateAround turns about it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/assets/FieldTypeOf.h"

namespace Talvo::Hestor::Common::Utility {

enum class RotateAxis : int32_t { x = 0, y = 1, z = 2 };

constexpr auto EnumNames(RotateAxis) {
  using A = RotateAxis;
  return std::array<Platform::EnumName<A>, 3>{{{"x", A::x}, {"y", A::y}, {"z", A::z}}};
}

constexpr std::string_view EnumName(RotateAxis axis) {
  for (const auto& member : EnumNames(axis))
    if (member.value == axis) return member.name;
  return {};
}

}  // namespace Talvo::Hestor::Common::Utility
