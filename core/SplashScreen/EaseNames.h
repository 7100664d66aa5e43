// The name table that lets an Ease be a field of a data asset ("FadeInEase": "OutQuad").
// The tween library does not declare one; it has to sit in the enum's namespace for the
// data layer to find it, and should move into platform/tween/Ease.h once that has one.
#pragma once

#include <array>

#include "platform/assets/FieldTypeOf.h"
#include "platform/tween/Ease.h"

namespace Platform {

constexpr auto EnumNames(Ease) {
  return std::array<EnumName<Ease>, 36>{{
      {"Unset", Ease::Unset},           {"Linear", Ease::Linear},
      {"InSine", Ease::InSine},         {"OutSine", Ease::OutSine},
      {"InOutSine", Ease::InOutSine},   {"InQuad", Ease::InQuad},
      {"OutQuad", Ease::OutQuad},       {"InOutQuad", Ease::InOutQuad},
      {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
      {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},
      {"OutQuart", Ease::OutQuart},     {"InOutQuart", Ease::InOutQuart},
      {"InQuint", Ease::InQuint},       {"OutQuint", Ease::OutQuint},
      {"InOutQuint", Ease::InOutQuint}, {"InExpo", Ease::InExpo},
      {"OutExpo", Ease::OutExpo},       {"InOutExpo", Ease::InOutExpo},
      {"InCirc", Ease::InCirc},         {"OutCirc", Ease::OutCirc},
      {"InOutCirc", Ease::InOutCirc},   {"InElastic", Ease::InElastic},
      {"OutElastic", Ease::OutElastic}, {"InOutElastic", Ease::InOutElastic},
      {"InBack", Ease::InBack},         {"OutBack", Ease::OutBack},
      {"InOutBack", Ease::InOutBack},   {"InBounce", Ease::InBounce},
      {"OutBounce", Ease::OutBounce},   {"InOutBounce", Ease::InOutBounce},
      {"Flash", Ease::Flash},           {"InFlash", Ease::InFlash},
      {"OutFlash", Ease::OutFlash},     {"InOutFlash", Ease::InOutFlash},
  }};
}

}  // namespace Platform
