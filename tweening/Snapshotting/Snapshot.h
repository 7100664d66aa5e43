// Snapshot: a scene object's position, rotation and scale captured as one value, so that a
// pose can be stored in settings, compared, interpolated, written back or tweened to.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/app/Math.h"
#include "tweening/Snapshotting/CoordinateSpace.h"

namespace Platform {
class Transform;
class Visitor;
}  // namespace Platform

namespace Talvo::Hestor::Common::Snapshotting {

class Snapshot {
 public:
  Platform::Vector3 Position{0, 0, 0};
  // Zero, as a fresh record reads; a captured snapshot holds a unit quaternion.
  Platform::Quaternion Rotation{0, 0, 0, 0};
  // The local scale, or the overall (lossy) world scale when captured in world space.
  Platform::Vector3 Scale{0, 0, 0};

  Snapshot() = default;
  Snapshot(const Platform::Vector3& position, const Platform::Quaternion& rotation,
           const Platform::Vector3& scale);
  // Captures each part in its own space; throws std::out_of_range for a bad space.
  Snapshot(const Platform::Transform& transform, CoordinateSpace positionGetSpace,
           CoordinateSpace rotationGetSpace, CoordinateSpace scaleGetSpace);
  // Position and rotation in `getSpace`; scale local when `getLocalScale`, else `getSpace`.
  Snapshot(const Platform::Transform& transform, CoordinateSpace getSpace, bool getLocalScale);

  Snapshot WithPosition(const Platform::Vector3& position) const;
  Snapshot WithRotation(const Platform::Quaternion& rotation) const;
  Snapshot WithScale(const Platform::Vector3& scale) const;

  // t is clamped to [0, 1]; the rotation is interpolated spherically.
  static Snapshot Lerp(const Snapshot& a, const Snapshot& b, float t);
  Snapshot LerpTowards(const Snapshot& other, float t) const;

  // Writes position, rotation and scale, in that order; the scale always as local scale.
  void SetTransform(Platform::Transform& transform, bool setPosition = true,
                    CoordinateSpace positionSetSpace = CoordinateSpace::Local,
                    bool setRotation = true,
                    CoordinateSpace rotationSetSpace = CoordinateSpace::Local,
                    bool setLocalScale = true) const;
  void SetTransform(Platform::Transform& transform, CoordinateSpace setSpace,
                    bool setPosition = true, bool setRotation = true,
                    bool setLocalScale = true) const;
  void SetTransformPosition(Platform::Transform& transform, CoordinateSpace setSpace) const;
  void SetTransformRotation(Platform::Transform& transform, CoordinateSpace setSpace) const;
  void SetTransformLocalScale(Platform::Transform& transform) const;

  // Positions and scales within 1e-5 of each other, rotations with a dot product above
  // 0.999999 (a quaternion and its negation differ). The == operator means this.
  bool ApproxEquals(const Snapshot& other) const;
  // All ten components exactly equal; a NaN in the rotation equals a NaN there.
  bool Equals(const Snapshot& other) const;
  int32_t GetHashCode() const;

  // "Snapshot[ P: (0.0, 1.5, 0.0) | R: (0.0, 0.0, 0.0, 1.0) | S: (1.0, 1.0, 1.0) ]"; each
  // component in `format` ("F2", "G", "E3", "N1"), "F1" when empty. Always the invariant
  // culture: a point for decimals. An unknown format throws std::invalid_argument.
  std::string ToString(std::string_view format = {}) const;

  void Reflect(Platform::Visitor& v);

  friend bool operator==(const Snapshot& a, const Snapshot& b) { return a.ApproxEquals(b); }
  friend bool operator!=(const Snapshot& a, const Snapshot& b) { return !a.ApproxEquals(b); }
};

// One float as text in a .NET-style numeric format ("F2", "G", "E3", "N0"), invariant.
std::string FormatInvariant(float value, std::string_view format);

}  // namespace Talvo::Hestor::Common::Snapshotting
