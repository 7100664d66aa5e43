// The transform shortcuts: each fills a pooled record; the system does the rest.
#include "platform/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/ValueTweens.h"

namespace Platform {
namespace {

using TweenDetail::Kind;

Vector4 V4(const Vector3& v) {
  return {v.x, v.y, v.z, 0};
}

Tween Make(Kind kind, Transform& target, const Vector4& to, float duration, bool snapping,
           uint8_t axis = 0, float power = 0, float extra = 0) {
  TweenSystem& system = TweenSystem::Current();
  Tween t = system.Create(kind, &target.sceneObject(), duration);
  TweenSystem::Record& r = *system.Get(t);
  r.to = to;
  r.snapping = snapping;
  r.axis = axis;
  r.power = power;
  r.extra = extra;
  return t;
}

Tween Axis(Transform& target, bool world, uint8_t axis, float end, float duration, bool snap) {
  return Make(world ? Kind::MoveAxis : Kind::LocalMoveAxis, target, Vector4(end, 0, 0, 0), duration,
              snap, axis);
}

Tween Rotate(Transform& target, bool world, const Vector3& euler, float duration, RotateMode mode) {
  if (mode == RotateMode::FastBeyond360)
    return Make(world ? Kind::RotateEuler : Kind::LocalRotateEuler, target, V4(euler), duration,
                false);
  Quaternion q = Math::Euler(euler);
  return Make(world ? Kind::Rotate : Kind::LocalRotate, target, Vector4(q.x, q.y, q.z, q.w),
              duration, false);
}

}  // namespace

Tween DOMove(Transform& target, const Vector3& end, float duration, bool snapping) {
  return Make(Kind::Move, target, V4(end), duration, snapping);
}
Tween DOLocalMove(Transform& target, const Vector3& end, float duration, bool snapping) {
  return Make(Kind::LocalMove, target, V4(end), duration, snapping);
}
Tween DOMoveX(Transform& t, float end, float d, bool s) {
  return Axis(t, true, 0, end, d, s);
}
Tween DOMoveY(Transform& t, float end, float d, bool s) {
  return Axis(t, true, 1, end, d, s);
}
Tween DOMoveZ(Transform& t, float end, float d, bool s) {
  return Axis(t, true, 2, end, d, s);
}
Tween DOLocalMoveX(Transform& t, float end, float d, bool s) {
  return Axis(t, false, 0, end, d, s);
}
Tween DOLocalMoveY(Transform& t, float end, float d, bool s) {
  return Axis(t, false, 1, end, d, s);
}
Tween DOLocalMoveZ(Transform& t, float end, float d, bool s) {
  return Axis(t, false, 2, end, d, s);
}

Tween DOJump(Transform& target, const Vector3& end, float jumpPower, int numJumps, float duration,
             bool snapping) {
  return Make(Kind::Jump, target, V4(end), duration, snapping, 0, jumpPower,
              static_cast<float>(std::max(1, numJumps)));
}
Tween DOLocalJump(Transform& target, const Vector3& end, float jumpPower, int numJumps,
                  float duration, bool snapping) {
  return Make(Kind::LocalJump, target, V4(end), duration, snapping, 0, jumpPower,
              static_cast<float>(std::max(1, numJumps)));
}

Tween DORotate(Transform& target, const Vector3& endEuler, float duration, RotateMode mode) {
  return Rotate(target, true, endEuler, duration, mode);
}
Tween DOLocalRotate(Transform& target, const Vector3& endEuler, float duration, RotateMode mode) {
  return Rotate(target, false, endEuler, duration, mode);
}
Tween DORotateQuaternion(Transform& target, const Quaternion& end, float duration) {
  Quaternion q = glm::normalize(end);
  return Make(Kind::Rotate, target, Vector4(q.x, q.y, q.z, q.w), duration, false);
}
Tween DOLocalRotateQuaternion(Transform& target, const Quaternion& end, float duration) {
  Quaternion q = glm::normalize(end);
  return Make(Kind::LocalRotate, target, Vector4(q.x, q.y, q.z, q.w), duration, false);
}

Tween DOScale(Transform& target, const Vector3& end, float duration) {
  return Make(Kind::Scale, target, V4(end), duration, false);
}
Tween DOScale(Transform& target, float end, float duration) {
  return DOScale(target, Vector3(end, end, end), duration);
}

Tween DOPunchScale(Transform& target, const Vector3& punch, float duration, int vibrato,
                   float elasticity) {
  float e = std::isfinite(elasticity) ? std::clamp(elasticity, 0.0f, 1.0f) : 1.0f;
  return Make(Kind::PunchScale, target, V4(punch), duration, false, 0,
              static_cast<float>(std::max(1, vibrato)), e);
}

Tween TweenTo(std::function<float()> getter, std::function<void(float)> setter, float end,
              float duration) {
  TweenSystem& system = TweenSystem::Current();
  Tween t = system.Create(Kind::Float, nullptr, duration);
  system.Get(t)->to.x = end;
  auto& cold = system.ColdOf(t);
  cold.getter = std::move(getter);
  cold.setter = std::move(setter);
  return t;
}

}  // namespace Platform
