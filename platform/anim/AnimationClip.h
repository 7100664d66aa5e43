// AnimationClip: a small procedural clip defined in data, as keyed curves of local
// position, rotation (Euler degrees), scale or a blend-shape weight of objects below
// the animator.
#pragma once

#include <string>
#include <vector>

#include "platform/app/Math.h"

namespace Platform {

enum class ClipProperty { LocalPosition, LocalRotation, LocalScale, BlendShapeWeight };
enum class ClipInterpolation { Linear, Smooth, Constant };

struct ClipKey {
  float time = 0;          // seconds from the clip's start
  Vector3 value{0, 0, 0};  // blend-shape weights use x
};

struct ClipTrack {
  // A child path below the animator's object ("Arm/Spoon"); empty for the object itself.
  std::string path;
  ClipProperty property = ClipProperty::LocalPosition;
  // The shape's name, for BlendShapeWeight tracks (on that object's SkinnedMeshRenderer).
  std::string blendShape;
  ClipInterpolation interpolation = ClipInterpolation::Linear;
  std::vector<ClipKey> keys;  // in increasing time

  // The value at `time` (held before the first key and after the last).
  Vector3 Sample(float time) const;
};

struct AnimationClip {
  std::string name;
  // 0 takes the time of the last key.
  float length = 0;
  bool loop = false;
  std::vector<ClipTrack> tracks;

  float Length() const;
  // Empty when the clip is usable, else "<what>: <reason>" for the first problem:
  // no keys, keys out of time order, a blend-shape track without a shape name.
  std::string Check() const;
};

}  // namespace Platform
