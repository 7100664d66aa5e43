// Easing curves by their standard names: what fraction of the way a tween has gone at a
// given fraction of its time.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Platform {

enum class Ease : uint8_t {
  Unset,  // the tween system's default ease (out-quad unless changed)
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  Flash,
  InFlash,
  OutFlash,
  InOutFlash,
};

// What "overshoot" and "period" mean when a tween does not set them.
inline constexpr float kDefaultOvershoot = 1.70158f;
inline constexpr float kDefaultPeriod = 0.0f;

// The eased fraction for a fraction of time t in [0, 1]; 0 maps to 0 and 1 to 1.
//  - Back: `overshoot` is how far it swings past (1.70158 is the classic 10 %).
//  - Elastic: `overshoot` is the amplitude (below 1 counts as 1), `period` the length of
//    one oscillation as a fraction of the duration (0 picks 0.3, or 0.45 for in-out).
//  - Flash family: `overshoot` is the number of flashes (rounded, at least 1) and `period`
//    in [-1, 1] how they fade: 0 every flash goes all the way back to the start, 1 they
//    die down toward the end, -1 they start weak and grow. The value climbs to the end,
//    falls back, climbs again, and finishes on the end; In/Out/InOut flashes speed up,
//    slow down, or both, as the quad eases do.
float EvaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot,
                   float period = kDefaultPeriod);

// "InOutQuad" for Ease::InOutQuad.
std::string_view EaseName(Ease ease);
// The ease of a name as data writes it: "OutQuad", "outQuad", "out-quad", "out_quad"
// and "Out Quad" all name Ease::OutQuad. None for an unknown name.
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace Platform
