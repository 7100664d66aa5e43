// AnimationClip: a small procedural clip defined in data, as keyed curves of local
// position, rotation (Euler degrees), scale or a blend-shape weight of objects below
// the animator.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/app/MathTypes.h"
#include "platform/assets/Visitor.h"

namespace Platform {

enum class ClipProperty { LocalPosition, LocalRotation, LocalScale, BlendShapeWeight };
constexpr auto EnumNames(ClipProperty) {
  return std::array<EnumName<ClipProperty>, 4>{
      {{"LocalPosition", ClipProperty::LocalPosition},
       {"LocalRotation", ClipProperty::LocalRotation},
       {"LocalScale", ClipProperty::LocalScale},
       {"BlendShapeWeight", ClipProperty::BlendShapeWeight}}};
}
enum class ClipInterpolation { Linear, Smooth, Constant };
constexpr auto EnumNames(ClipInterpolation) {
  return std::array<EnumName<ClipInterpolation>, 3>{{{"Linear", ClipInterpolation::Linear},
                                                     {"Smooth", ClipInterpolation::Smooth},
                                                     {"Constant", ClipInterpolation::Constant}}};
}

struct ClipKey {
  float time = 0;          // seconds from the clip's start
  Vector3 value{0, 0, 0};  // blend-shape weights use x

  void Reflect(Visitor& v);
};

struct ClipTrack {
  // A child path below the animator's object ("Arm/Spoon"); empty for the object itself.
  std::string path;
  ClipProperty property = ClipProperty::LocalPosition;
  // The shape's name, for BlendShapeWeight tracks (on that object's SkinnedMeshRenderer).
  std::string blendShape;
  ClipInterpolation interpolation = ClipInterpolation::Linear;
  std::vector<ClipKey> keys;  // in increasing time

  void Reflect(Visitor& v);

  // The value at `time` (held before the first key and after the last).
  Vector3 Sample(float time) const;
};

struct AnimationClip {
  std::string name;
  // 0 takes the time of the last key.
  float length = 0;
  bool loop = false;
  std::vector<ClipTrack> tracks;

  void Reflect(Visitor& v);

  float Length() const;
  // Empty when the clip is usable, else "<what>: <reason>" for the first problem:
  // no keys, keys out of time order, a blend-shape track without a shape name.
  std::string Check() const;
};

}  // namespace Platform
