// The corner-tap gesture shared by the debug menu's trigger and the cheat menu's creator:
// the screen corners, the press of the primary pointer in the current frame, and the queue
// of tap times in real seconds.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>

#include "platform/app/MathTypes.h"
#include "platform/assets/FieldTypeOf.h"

namespace Talvo::Hestor::Common::DevTools {

enum class Pivot : int32_t { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

constexpr auto EnumNames(Pivot) {
  return std::array<Platform::EnumName<Pivot>, 4>{{{"TopLeft", Pivot::TopLeft},
                                                   {"TopRight", Pivot::TopRight},
                                                   {"BottomLeft", Pivot::BottomLeft},
                                                   {"BottomRight", Pivot::BottomRight}}};
}

constexpr std::string_view EnumName(Pivot pivot) {
  for (const auto& member : EnumNames(pivot))
    if (member.value == pivot) return member.name;
  return {};
}

class CornerTaps {
 public:
  // The corner in screen pixels, origin bottom-left: TopLeft (0, height), TopRight
  // (width, height), BottomLeft (0, 0), BottomRight (width, 0).
  static Platform::Vector2 CornerPoint(Pivot pivot);

  // Where the primary pointer (the mouse, or the first finger down) went down in this
  // frame's input, if it did; a press and release within one frame counts too.
  static std::optional<Platform::Vector2> PrimaryPressThisFrame();

  // Strictly inside: a tap exactly `radius` pixels away does not count.
  static bool IsNear(Platform::Vector2 corner, Platform::Vector2 position, float radius);

  // Tap times in real seconds, oldest first.
  std::deque<double> times;

  // Drops from the front every time `duration` seconds or more before `now`.
  void Expire(double now, float duration);
};

}  // namespace Talvo::Hestor::Common::DevTools
