// World or local coordinates, chosen per part of a pose when it is captured or written.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/assets/FieldTypeOf.h"

namespace Talvo::Hestor::Common::Snapshotting {

enum class CoordinateSpace : int32_t { World = 0, Local = 1 };

constexpr auto EnumNames(CoordinateSpace) {
  using S = CoordinateSpace;
  return std::array<Platform::EnumName<S>, 2>{{{"World", S::World}, {"Local", S::Local}}};
}

// Throws std::out_of_range naming `parameter` and its value unless `space` is one of the
// two; `operation` starts the message ("take a snapshot").
void CheckSpace(CoordinateSpace space, std::string_view parameter, std::string_view operation);
// The same without naming a parameter.
void CheckSpace(CoordinateSpace space, std::string_view operation);

}  // namespace Talvo::Hestor::Common::Snapshotting
