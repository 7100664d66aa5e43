// The transform shortcuts and the kinds of tween they make: each kind reads its start from
// the transform and writes its value back; the system does the timing.
#include "platform/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/TweenMath.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/ValueTweens.h"

namespace Platform {
namespace {

using TweenDetail::Kind;
using TweenDetail::Mix;
using TweenDetail::Q;
using TweenDetail::Record;
using TweenDetail::Snap;
using TweenDetail::TransformTweenKind;
using TweenDetail::V3;
using TweenDetail::V4;
using TweenDetail::WritePosition;

// ---- The kinds ----

// Position, world or local: straight to the end.
template <bool World>
float StartMove(Record& r, const Transform& t) {
  // The start is read here, when the tween begins, and not in Make, so the move leaves from
  // wherever the object is by then.
  const Vector3 from = World ? t.position() : t.localPosition();
  r.from = V4(from);
  // Turns the offset into an absolute end in place, so the length below and ApplyMove need no
  // relative case. A start of (1, 0, 0) with an offset of (2, 0, 0) ends at (3, 0, 0) and returns
  // 2. A second run on the same record would add the start again.
  if (r.relative) r.to = V4(V3(r.to) + from);
  return glm::length(V3(r.to) - from);
}
template <bool World>
void ApplyMove(const Record& r, Transform& t, float e) {
  // Blends between the two stored ends, not from the current position, so a change made to the
  // position by anything else is overwritten on all three axes. Snapping touches only this frame's
  // result; the record is const here, so no rounding carries over to the next frame.
  Vector3 v = Mix(V3(r.from), V3(r.to), e);
  if (r.snapping) v = Snap(v);
  WritePosition(t, v, World);
}
constexpr TransformTweenKind kMove{&StartMove<true>, &ApplyMove<true>};
constexpr TransformTweenKind kLocalMove{&StartMove<false>, &ApplyMove<false>};

// One axis of the position; the others keep whatever moved them this frame.
template <bool World>
float StartMoveAxis(Record& r, const Transform& t) {
  const Vector3 p = World ? t.position() : t.localPosition();
  // The single value sits in x of both `from` and `to` whichever axis moves; `axis` only picks the
  // component of the position. Axis() stores the end to match.
  r.from.x = p[r.axis];
  if (r.relative) r.to.x += r.from.x;
  return std::abs(r.to.x - r.from.x);
}
template <bool World>
void ApplyMoveAxis(const Record& r, Transform& t, float e) {
  // The position is read afresh each time and one component replaced, which lets DOMoveX and
  // DOMoveY run on one object together.
  Vector3 p = World ? t.position() : t.localPosition();
  const float v = Mix(r.from.x, r.to.x, e);
  // std::round takes halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
  p[r.axis] = r.snapping ? std::round(v) : v;
  WritePosition(t, p, World);
}
constexpr TransformTweenKind kMoveAxis{&StartMoveAxis<true>, &ApplyMoveAxis<true>};
constexpr TransformTweenKind kLocalMoveAxis{&StartMoveAxis<false>, &ApplyMoveAxis<false>};

// Each jump is a parabola over the straight line, peaking at the jump power (`power`);
// `extra` is the number of jumps.
template <bool World>
void ApplyJump(const Record& r, Transform& t, float e) {
  // The straight line already covers a difference in height between the ends; the arc is added on
  // top of it in y, which for the local kind is the parent's y.
  Vector3 v = Mix(V3(r.from), V3(r.to), e);
  const float jumps = std::max(1.0f, r.extra);
  const float x = e * jumps;
  // The position within the current jump, from 0 up to 1. With two jumps, e = 0.25 gives x = 0.5
  // and s = 0.5, so 4 * s * (1 - s) is 1 and the height is the full power; e = 0.5 gives s = 0,
  // back on the line.
  float s = x - std::floor(x);
  // An ease such as OutBack can pass 1. Without this, e = 1.1 with one jump would give s = 0.1 and
  // begin another arc beyond the end.
  if (e >= 1) s = 0;
  v.y += r.power * 4 * s * (1 - s);
  if (r.snapping) v = Snap(v);
  WritePosition(t, v, World);
}
constexpr TransformTweenKind kJump{&StartMove<true>, &ApplyJump<true>};
constexpr TransformTweenKind kLocalJump{&StartMove<false>, &ApplyJump<false>};

// Rotation by the shortest way to a quaternion.
template <bool World>
float StartRotate(Record& r, const Transform& t) {
  const Quaternion from = World ? t.rotation() : t.localRotation();
  r.from = V4(from);
  // The offset stands on the right of the product, so it turns about the object's own axes as they
  // are at the start. It has to be folded in before the angle is measured.
  if (r.relative) r.to = V4(from * Q(r.to));
  return Math::Angle(from, Q(r.to));
}
void WriteRotation(Transform& t, const Quaternion& q, bool world) {
  if (world) {
    t.SetRotation(q);
  } else {
    t.SetLocalRotation(q);
  }
}
template <bool World>
void ApplyRotate(const Record& r, Transform& t, float e) {
  // From 1 on, the stored end is written as it is, which avoids rounding in the last step and also
  // means an ease that overshoots holds at the end rotation.
  WriteRotation(t, e >= 1 ? Q(r.to) : glm::slerp(Q(r.from), Q(r.to), e), World);
}
constexpr TransformTweenKind kRotate{&StartRotate<true>, &ApplyRotate<true>};
constexpr TransformTweenKind kLocalRotate{&StartRotate<false>, &ApplyRotate<false>};

// Rotation through Euler angles, so that more than a half turn goes the long way.
template <bool World>
float StartRotateEuler(Record& r, const Transform& t) {
  const Vector3 from = World ? t.eulerAngles() : t.localEulerAngles();
  r.from = V4(from);
  if (r.relative) r.to = V4(V3(r.to) + from);
  const Vector3 d = V3(r.to) - from;
  // The axis that turns most sets the distance: from zero to (90, 720, 0) it is 720, not the
  // length of the vector.
  return std::max({std::abs(d.x), std::abs(d.y), std::abs(d.z)});
}
template <bool World>
void ApplyRotateEuler(const Record& r, Transform& t, float e) {
  // The angles are mixed one by one before a quaternion is made, so whole turns survive: 0 to 720
  // passes 360 at the halfway point. There is no hold at 1, so overshoot shows here.
  WriteRotation(t, Math::Euler(Mix(V3(r.from), V3(r.to), e)), World);
}
constexpr TransformTweenKind kRotateEuler{&StartRotateEuler<true>, &ApplyRotateEuler<true>};
constexpr TransformTweenKind kLocalRotateEuler{&StartRotateEuler<false>,
                                               &ApplyRotateEuler<false>};

float StartScale(Record& r, const Transform& t) {
  const Vector3 from = t.localScale();
  r.from = V4(from);
  // A relative scale is added, not multiplied: a scale of 2 with an offset of 1 ends at 3.
  if (r.relative) r.to = V4(V3(r.to) + from);
  return glm::length(V3(r.to) - from);
}
void ApplyScale(const Record& r, Transform& t, float e) {
  t.SetLocalScale(Mix(V3(r.from), V3(r.to), e));
}
constexpr TransformTweenKind kScale{&StartScale, &ApplyScale};

// A swing that decays linearly to nothing: `power` swings over the duration, the ones back
// past the start scaled by the elasticity (`extra`). Zero at both ends, so the scale
// returns exactly to where it began; the punch is always an offset, never relative.
float StartPunchScale(Record& r, const Transform& t) {
  r.from = V4(t.localScale());
  // `to` stays the punch offset and is not made absolute. The scale ends where it began, so there
  // is no distance to report.
  return 0;
}
void ApplyPunchScale(const Record& r, Transform& t, float e) {
  // `power` counts half waves. With 10 of them, e = 0.05 is the first peak, with a wave of 1 and
  // an amount of 0.95; e = 0.15 is the first swing back, and an elasticity of 0.5 makes that -0.5
  // * 0.85 = -0.425.
  float wave = std::sin(Math::kPi * r.power * e);
  if (wave < 0) wave *= r.extra;
  const float amount = (1 - e) * wave;
  // Past 1 the factor (1 - e) would turn negative and start a new swing, so the start scale is
  // written directly.
  t.SetLocalScale(e >= 1 ? V3(r.from) : V3(r.from) + V3(r.to) * amount);
}
constexpr TransformTweenKind kPunchScale{&StartPunchScale, &ApplyPunchScale, false};

// ---- The shortcuts ----

Tween Make(const TransformTweenKind& kind, Transform& target, const Vector4& to, float duration,
           bool snapping, uint8_t axis = 0, float power = 0, float extra = 0) {
  TweenSystem& system = TweenSystem::Current();
  Tween t = system.Create(kind, target.sceneObject(), duration);
  TweenSystem::Record& r = *system.Get(t);
  // Only the end and the settings are stored; the kind's start function fills in `from` later.
  // That is why SetRelative or SetDelay chained on the returned handle still takes effect.
  r.to = to;
  r.snapping = snapping;
  r.axis = axis;
  r.power = power;
  r.extra = extra;
  return t;
}

Tween Axis(Transform& target, bool world, uint8_t axis, float end, float duration, bool snap) {
  return Make(world ? kMoveAxis : kLocalMoveAxis, target, Vector4(end, 0, 0, 0), duration,
              snap, axis);
}

Tween Rotate(Transform& target, bool world, const Vector3& euler, float duration, RotateMode mode) {
  // The Euler kind keeps the angles as numbers. The quaternion below forgets whole turns: (0, 720,
  // 0) becomes no turn at all, and from zero (0, 270, 0) goes 90 degrees the other way.
  if (mode == RotateMode::FastBeyond360)
    return Make(world ? kRotateEuler : kLocalRotateEuler, target, V4(euler), duration,
                false);
  Quaternion q = Math::Euler(euler);
  return Make(world ? kRotate : kLocalRotate, target, Vector4(q.x, q.y, q.z, q.w),
              duration, false);
}

}  // namespace

Tween DOMove(Transform& target, const Vector3& end, float duration, bool snapping) {
  return Make(kMove, target, V4(end), duration, snapping);
}
Tween DOLocalMove(Transform& target, const Vector3& end, float duration, bool snapping) {
  return Make(kLocalMove, target, V4(end), duration, snapping);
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
  // The 0 only fills the axis slot, which ApplyJump does not read. A count of 0 or less becomes
  // one jump.
  return Make(kJump, target, V4(end), duration, snapping, 0, jumpPower,
              static_cast<float>(std::max(1, numJumps)));
}
Tween DOLocalJump(Transform& target, const Vector3& end, float jumpPower, int numJumps,
                  float duration, bool snapping) {
  return Make(kLocalJump, target, V4(end), duration, snapping, 0, jumpPower,
              static_cast<float>(std::max(1, numJumps)));
}

Tween DORotate(Transform& target, const Vector3& endEuler, float duration, RotateMode mode) {
  return Rotate(target, true, endEuler, duration, mode);
}
Tween DOLocalRotate(Transform& target, const Vector3& endEuler, float duration, RotateMode mode) {
  return Rotate(target, false, endEuler, duration, mode);
}
Tween DORotateQuaternion(Transform& target, const Quaternion& end, float duration) {
  // Slerp and the angle measure expect unit length, which a caller's quaternion may not have.
  Quaternion q = glm::normalize(end);
  return Make(kRotate, target, Vector4(q.x, q.y, q.z, q.w), duration, false);
}
Tween DOLocalRotateQuaternion(Transform& target, const Quaternion& end, float duration) {
  Quaternion q = glm::normalize(end);
  return Make(kLocalRotate, target, Vector4(q.x, q.y, q.z, q.w), duration, false);
}

Tween DOScale(Transform& target, const Vector3& end, float duration) {
  return Make(kScale, target, V4(end), duration, false);
}
Tween DOScale(Transform& target, float end, float duration) {
  return DOScale(target, Vector3(end, end, end), duration);
}

Tween DOPunchScale(Transform& target, const Vector3& punch, float duration, int vibrato,
                   float elasticity) {
  // The finite test comes first because clamp would let NaN through; NaN and infinity become 1,
  // while 1.5 clamps to 1 and -2 to 0.
  float e = std::isfinite(elasticity) ? std::clamp(elasticity, 0.0f, 1.0f) : 1.0f;
  // At least one swing, since a vibrato of 0 would make the sine 0 throughout and the punch
  // invisible.
  return Make(kPunchScale, target, V4(punch), duration, false, 0,
              static_cast<float>(std::max(1, vibrato)), e);
}

Tween TweenTo(std::function<float()> getter, std::function<void(float)> setter, float end,
              float duration) {
  TweenSystem& system = TweenSystem::Current();
  // No object is targeted, so no destruction ends this tween by itself. Whatever the getter and
  // setter capture has to outlive it, unless SetLink or SetTarget ties it to an owner.
  Tween t = system.Create(Kind::Float, nullptr, duration);
  system.Get(t)->to.x = end;
  auto& cold = system.ColdOf(t);
  cold.getter = std::move(getter);
  cold.setter = std::move(setter);
  return t;
}

}  // namespace Platform
