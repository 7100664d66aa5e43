// The four stages of the splash sequence, in the order they occur.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/assets/FieldTypeOf.h"

namespace Talvo::Hestor::Common::SplashScreen {

// Names the moments around the splash logo's two fades and maps each value to its text. EnumNames
// uses its argument only to pick the overload for this enum, and EnumName searches the table it
// returns.
enum class SplashScreenLifetimeStage : int32_t {
  BeforeFadeIn = 0,
  AfterFadeIn = 1,
  BeforeFadeOut = 2,
  AfterFadeOut = 3,
};

constexpr auto EnumNames(SplashScreenLifetimeStage) {
  using S = SplashScreenLifetimeStage;
  return std::array<Platform::EnumName<S>, 4>{{{"BeforeFadeIn", S::BeforeFadeIn},
                                               {"AfterFadeIn", S::AfterFadeIn},
                                               {"BeforeFadeOut", S::BeforeFadeOut},
                                               {"AfterFadeOut", S::AfterFadeOut}}};
}

constexpr std::string_view EnumName(SplashScreenLifetimeStage stage) {
  for (const auto& member : EnumNames(stage))
    if (member.value == stage) return member.name;
  // A value outside the four, such as a cast 4, matches no entry and gives an empty name.
  return {};
}

}  // namespace Talvo::Hestor::Common::SplashScreen
