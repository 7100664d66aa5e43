// Helpers shared by the parts of the tween system (TweenSystem.cpp, TweenApply.cpp,
// TweenSequences.cpp): packing of values into records, exact mixing, transform writes,
// the time slack and the fast ease. Internal to platform/tween.
#pragma once

#include <cmath>

#include "platform/app/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/TweenSystem.h"

namespace Platform {
namespace TweenDetail {

inline Vector3 V3(const Vector4& v) {
  return {v.x, v.y, v.z};
}
inline Vector4 V4(const Vector3& v) {
  return {v.x, v.y, v.z, 0};
}
inline Quaternion Q(const Vector4& v) {
  return Quaternion(v.w, v.x, v.y, v.z);
}
inline Vector4 V4(const Quaternion& q) {
  return {q.x, q.y, q.z, q.w};
}

// Exact at both ends: mix(a, b, 0) == a and mix(a, b, 1) == b.
inline float Mix(float a, float b, float t) {
  return a * (1 - t) + b * t;
}
inline Vector3 Mix(const Vector3& a, const Vector3& b, float t) {
  return a * (1 - t) + b * t;
}
inline Vector3 Snap(const Vector3& v) {
  return {std::round(v.x), std::round(v.y), std::round(v.z)};
}

// World position of a root object is its local position; writing it directly skips the
// out-of-line parent lookup of Transform::SetPosition, the bulk of a move tween's cost.
inline void SetWorldPosition(Transform& t, const Vector3& p) {
  if (t.sceneObject().parent()) {
    t.SetPosition(p);
  } else {
    t.SetLocalPosition(p);
  }
}

inline void WritePosition(Transform& t, const Vector3& p, bool world) {
  if (world) {
    SetWorldPosition(t, p);
  } else {
    t.SetLocalPosition(p);
  }
}

inline Transform* TransformOf(ObjectHandle handle) {
  Object* o = Object::Resolve(handle);
  return o ? &static_cast<SceneObject*>(o)->transform() : nullptr;
}

inline float Sanitize(float seconds) {
  return std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

// Float frame steps add up a little short or long; like the routines' waits, a tween ends
// within a microsecond of its time rather than a frame late.
constexpr double kSlack = 1e-6;

}  // namespace TweenDetail

// The ease of a tween without a custom curve; the usual eases inline.
inline float TweenSystem::FastEase(const Record& r, float u) const {
  Platform::Ease e = r.ease == Platform::Ease::Unset ? defaultEase : r.ease;
  switch (e) {
    case Platform::Ease::Linear:
      return u;
    case Platform::Ease::OutQuad:
      return u * (2 - u);
    case Platform::Ease::InQuad:
      return u * u;
    case Platform::Ease::InOutQuad:
      return u < 0.5f ? 2 * u * u : 1 - 2 * (1 - u) * (1 - u);
    default:
      return EvaluateEase(e, u, r.overshoot, r.period);
  }
}

}  // namespace Platform
