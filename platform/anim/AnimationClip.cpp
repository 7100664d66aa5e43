// Sampling and checking of keyed clip tracks.
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace Platform {

// Turns keyed tracks into values over time and checks that clip data is fit for that. Sample and
// Length rely on keys being in time order, which Check verifies, so a clip should pass Check
// before it is played. The Reflect methods name the fields by which clips are read from data.
Vector3 ClipTrack::Sample(float time) const {
  if (keys.empty()) return Vector3(0, 0, 0);
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Finds the first key later than the time. The two returns above make sure that it exists and
  // has a key before it. Where inner keys share a time, the last of them is the left one, which
  // gives a jump.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const ClipKey& k) { return t < k.time; });
  const ClipKey& b = *next;
  const ClipKey& a = *(next - 1);
  float span = b.time - a.time;
  // With keys 0 at 1 s and 10 at 3 s, time 1.5 gives u = 0.25: Linear yields 2.5, Smooth 1.5625
  // and Constant 0.
  float u = span > 0 ? (time - a.time) / span : 1.0f;
  switch (interpolation) {
    case ClipInterpolation::Constant:
      return a.value;
    case ClipInterpolation::Smooth:
      u = u * u * (3 - 2 * u);
      break;
    case ClipInterpolation::Linear:
      break;
  }
  return a.value + (b.value - a.value) * u;
}

float AnimationClip::Length() const {
  // A set length wins over the keys, whether it is shorter or longer than they are.
  if (length > 0) return length;
  float last = 0;
  for (const ClipTrack& t : tracks)
    if (!t.keys.empty()) last = std::max(last, t.keys.back().time);
  return last;
}

std::string AnimationClip::Check() const {
  if (!std::isfinite(length) || length < 0) return "length: must be a number of seconds, 0 or more";
  for (size_t i = 0; i < tracks.size(); ++i) {
    const ClipTrack& t = tracks[i];
    std::string where = "tracks[" + std::to_string(i) + "]";
    if (t.keys.empty()) return where + ".keys: there are none";
    if (t.property == ClipProperty::BlendShapeWeight && t.blendShape.empty())
      return where + ".blendShape: a blend-shape track needs the shape's name";
    for (size_t k = 0; k < t.keys.size(); ++k) {
      float time = t.keys[k].time;
      // Rejecting NaN here matters for the order test below, since a comparison with NaN is false
      // and would let it through.
      if (!std::isfinite(time) || time < 0)
        return where + ".keys[" + std::to_string(k) + "].time: must be 0 or more";
      // Equal times are allowed.
      if (k > 0 && time < t.keys[k - 1].time)
        return where + ".keys[" + std::to_string(k) + "].time: keys must be in time order";
    }
  }
  return {};
}

void ClipKey::Reflect(Visitor& v) {
  v.Field("time", time);
  v.Field("value", value);
}

void ClipTrack::Reflect(Visitor& v) {
  v.Field("path", path);
  v.Field("property", property);
  v.Field("blendShape", blendShape);
  v.Field("interpolation", interpolation);
  v.Field("keys", keys);
}

void AnimationClip::Reflect(Visitor& v) {
  v.Field("name", name);
  v.Field("length", length);
  v.Field("loop", loop);
  v.Field("tracks", tracks);
}

}  // namespace Platform
