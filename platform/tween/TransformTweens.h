// The shortcut tweens of transforms: move, jump, rotate, scale and punch, in world or
// local space. Each targets the transform's scene object, so destroying the object ends
// the tween, and reads its start value when it starts playing (after any delay).
//
// A tween made by a component for its own ends belongs to that component, and its
// callbacks name the component's methods, so neither outlives it:
//   DOMoveX(ball.transform(), 5, 0.5f).SetLink(this).OnComplete(this, &Thrower::Landed);
#pragma once

#include "platform/app/MathTypes.h"
#include "platform/tween/Tween.h"

namespace Platform {

class Transform;

// Fast turns the shortest way to the end rotation; FastBeyond360 turns through the
// Euler angles as given, so (0, 720, 0) spins twice.
enum class RotateMode { Fast, FastBeyond360 };

Tween DOMove(Transform& target, const Vector3& end, float duration, bool snapping = false);
Tween DOLocalMove(Transform& target, const Vector3& end, float duration, bool snapping = false);
// One axis; the other two are left to whatever else moves the object meanwhile.
Tween DOMoveX(Transform& target, float end, float duration, bool snapping = false);
Tween DOMoveY(Transform& target, float end, float duration, bool snapping = false);
Tween DOMoveZ(Transform& target, float end, float duration, bool snapping = false);
Tween DOLocalMoveX(Transform& target, float end, float duration, bool snapping = false);
Tween DOLocalMoveY(Transform& target, float end, float duration, bool snapping = false);
Tween DOLocalMoveZ(Transform& target, float end, float duration, bool snapping = false);

// Travels to `end` while the height follows `numJumps` arcs that rise `jumpPower` above
// the straight line; the tween's ease applies to the whole jump.
Tween DOJump(Transform& target, const Vector3& end, float jumpPower, int numJumps, float duration,
             bool snapping = false);
Tween DOLocalJump(Transform& target, const Vector3& end, float jumpPower, int numJumps,
                  float duration, bool snapping = false);

// Euler degrees (z, then x, then y, like Math::Euler).
Tween DORotate(Transform& target, const Vector3& endEuler, float duration,
               RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform& target, const Vector3& endEuler, float duration,
                    RotateMode mode = RotateMode::Fast);
Tween DORotateQuaternion(Transform& target, const Quaternion& end, float duration);
Tween DOLocalRotateQuaternion(Transform& target, const Quaternion& end, float duration);

// Local scale.
Tween DOScale(Transform& target, const Vector3& end, float duration);
Tween DOScale(Transform& target, float end, float duration);
// Shakes the local scale around its value at the start by up to `punch`: `vibrato`
// swings that die down over the duration, those back past the start scaled by
// `elasticity` (0 to 1). Ends exactly on the starting scale.
Tween DOPunchScale(Transform& target, const Vector3& punch, float duration, int vibrato = 10,
                   float elasticity = 1.0f);

}  // namespace Platform
