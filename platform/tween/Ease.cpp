// The easing equations. Each family is written once as its "in" curve; "out" and
// "in-out" are derived from it, so the three cannot drift apart.
#include "platform/tween/Ease.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace Platform {
namespace {

// Maps a progress t to an eased value and converts between easing curves and their names.
// EvaluateEase settles the two ends, the linear and quadratic-out curves and the flash family
// itself; for the rest it splits the enumerator into a family and a shape by arithmetic, and
// Shaped builds the result from the family's curve in In. Overshoot and period are passed through
// unchanged in type but mean different things per family: elastic reads overshoot as its
// amplitude, flash as its number of flashes. EaseName and ParseEase share one table.
constexpr float kPi = 3.14159265358979323846f;

float BounceOut(float t) {
  // Four parabolic hops of decreasing height that land exactly on 1.
  constexpr float k = 7.5625f, d = 2.75f;
  // k is d squared, so the first piece reaches exactly 1 at t = 1 / d.
  if (t < 1 / d) return k * t * t;
  if (t < 2 / d) {
    // Moves t so that the parabola's lowest point, 0.75, falls in the middle of this piece; t =
    // 0.5 gives about 0.766. The next two pieces work alike with higher low points.
    t -= 1.5f / d;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return k * t * t + 0.984375f;
}

float ElasticIn(float t, float amplitude, float period) {
  // An amplitude below 1 would put 1 / a outside the domain of asin and yield NaN.
  float a = amplitude < 1 ? 1 : amplitude;
  // This phase shift makes the sine equal -1 / a at t = 1, so the curve ends on exactly 1 whatever
  // the amplitude.
  float s = period / (2 * kPi) * std::asin(1 / a);
  float u = t - 1;
  return -(a * std::exp2(10 * u) * std::sin((u - s) * (2 * kPi) / period));
}

// The in-curve of each family other than flash.
float In(Ease family, float t, float overshoot, float period) {
  switch (family) {
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::InQuad:
      return t * t;
    case Ease::InCubic:
      return t * t * t;
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::InExpo:
      // The power alone would give 2^-10, about 0.001, at t = 0 instead of 0.
      return t <= 0 ? 0 : std::exp2(10 * (t - 1));
    case Ease::InCirc:
      return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
    case Ease::InBack:
      // Dips below zero before it rises: overshoot 2 at t = 0.5 gives 0.25 * (1.5 - 2) = -0.125.
      return t * t * ((overshoot + 1) * t - overshoot);
    case Ease::InBounce:
      return 1 - BounceOut(1 - t);
    case Ease::InElastic:
      return ElasticIn(t, overshoot, period > 0 ? period : 0.3f);
    default:
      return t;
  }
}

// The order matters, because EvaluateEase casts the remainder 0, 1 or 2 straight to a shape.
enum class Shape { In, Out, InOut };

float Shaped(Ease family, Shape shape, float t, float overshoot, float period) {
  switch (shape) {
    case Shape::In:
      return In(family, t, overshoot, period);
    case Shape::Out:
      return 1 - In(family, 1 - t, overshoot, period);
    case Shape::InOut:
      // Must be set before the call to In, which would otherwise fill in its own default of 0.3.
      // The negated test also catches NaN.
      if (family == Ease::InElastic && !(period > 0)) period = 0.45f;
      // The back overshoot of the classic in-out curve is scaled so each half swings as far.
      if (family == Ease::InBack) overshoot *= 1.525f;
      // Each half runs the in-curve at double speed and half height, the second one mirrored:
      // InQuad at t = 0.75 gives 1 - 0.25 / 2 = 0.875.
      return t < 0.5f ? In(family, 2 * t, overshoot, period) / 2
                      : 1 - In(family, 2 - 2 * t, overshoot, period) / 2;
  }
  return t;
}

// Flash family (see the header): 2n - 1 ramps of equal time, up, down, up, ..., up.
float FlashCurve(float t, float overshoot, float period) {
  int flashes = static_cast<int>(std::lround(overshoot));
  if (flashes < 1) flashes = 1;
  // Two flashes make three ramps: up, down, up. The count is odd, so the curve ends on a climb to
  // 1.
  const int ramps = 2 * flashes - 1;
  float x = t * static_cast<float>(ramps);
  int ramp = static_cast<int>(std::floor(x));
  // Easing t beforehand can round it up to 1, which would otherwise start a ramp past the last.
  if (ramp >= ramps) return 1;
  float u = x - static_cast<float>(ramp);
  if (ramp % 2 == 0) {
    // Climbing back from the depth the previous fall reached.
    float low = 0;
    if (ramp > 0) {
      int fall = ramp / 2;  // 1-based index of the fall before this climb
      float progress = static_cast<float>(fall) / static_cast<float>(flashes);
      float p = period < -1 ? -1 : (period > 1 ? 1 : period);
      // The same formula as for the fall below, so that the climb starts where the fall ended.
      // With three flashes, period 1 gives falls of 2/3 then 1/3, period -1 gives 1/3 then 2/3,
      // and 0 gives full depth for both.
      float depth = p >= 0 ? 1 - p * progress : 1 + p * (1 - progress);
      low = 1 - depth;
    }
    return low + (1 - low) * u;
  }
  int fall = (ramp + 1) / 2;
  float progress = static_cast<float>(fall) / static_cast<float>(flashes);
  float p = period < -1 ? -1 : (period > 1 ? 1 : period);
  float depth = p >= 0 ? 1 - p * progress : 1 + p * (1 - progress);
  return 1 - depth * u;
}

struct Named {
  Ease ease;
  std::string_view name;
};

// Both lookups scan for a match, so the order of entries is free, but an enumerator absent here
// would be reported as "Unset" and could not be parsed.
constexpr std::array<Named, 36> kNames = {{
    {Ease::Unset, "Unset"},           {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},   {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},       {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},     {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},       {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"}, {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},       {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},         {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},   {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},   {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},   {Ease::InOutBounce, "InOutBounce"},
    {Ease::Flash, "Flash"},           {Ease::InFlash, "InFlash"},
    {Ease::OutFlash, "OutFlash"},     {Ease::InOutFlash, "InOutFlash"},
}};

}  // namespace

float EvaluateEase(Ease ease, float t, float overshoot, float period) {
  if (!(t > 0)) return 0;  // also NaN
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Unset:
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::Linear:
      return t;
    case Ease::Flash:
      return FlashCurve(t, overshoot, period);
    case Ease::InFlash:
      return FlashCurve(t * t, overshoot, period);
    case Ease::OutFlash:
      return FlashCurve(t * (2 - t), overshoot, period);
    case Ease::InOutFlash:
      // The flash variants bend time with a quadratic curve first, which changes the rhythm of the
      // flashes but not their depth.
      return FlashCurve(t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t), overshoot, period);
    default:
      break;
  }
  // The enumeration lists each family as In, Out, InOut, starting at InSine.
  int offset = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
  // The integer division rounds down to the family's first entry: offset 4 gives family offset 3
  // and remainder 1, the out shape.
  Ease family = static_cast<Ease>(static_cast<int>(Ease::InSine) + offset / 3 * 3);
  Shape shape = static_cast<Shape>(offset % 3);
  return Shaped(family, shape, t, overshoot, period);
}

std::string_view EaseName(Ease ease) {
  for (const Named& n : kNames)
    if (n.ease == ease) return n.name;
  return "Unset";
}

// Ignores case, hyphens, underscores and spaces, so "in-out_sine" finds InOutSine. An unknown name
// gives nullopt, whereas "unset" is a valid name and gives Ease::Unset.
std::optional<Ease> ParseEase(std::string_view name) {
  std::string key;
  for (char c : name) {
    if (c == '-' || c == '_' || c == ' ') continue;
    key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (key.empty()) return std::nullopt;
  for (const Named& n : kNames) {
    std::string candidate;
    for (char c : n.name)
      candidate += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (candidate == key) return n.ease;
  }
  return std::nullopt;
}

}  // namespace Platform
