// The transform-side operations on snapshots.
#include "tweening/Snapshotting/SnapshotExtensions.h"

#include "core/Utility/Extensions.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TransformTweens.h"

namespace Talvo::Hestor::Common::Snapshotting::SnapshotExtensions {

using Platform::Quaternion;
using Platform::Tween;
using Platform::Vector3;
using Utility::Extensions;

// Forwards each operation on a transform to the code that does it: capture and write-back go to
// Snapshot, single steps to Extensions, and tweens to the platform's tween functions. The snapshot
// supplies only target values and carries no space, so the caller states the space, or picks the
// world or local variant by name. Functions that choose between the two check the space first,
// because their choice would send a bad value down the local path. Nothing is kept between calls.
Snapshot TakeSnapshot(const Transform& transform, CoordinateSpace positionGetSpace,
                      CoordinateSpace rotationGetSpace, CoordinateSpace scaleGetSpace) {
  return Snapshot(transform, positionGetSpace, rotationGetSpace, scaleGetSpace);
}

// A scoped enum does not convert to bool, so a third argument of Local picks the overload above,
// while `true` picks this one.
Snapshot TakeSnapshot(const Transform& transform, CoordinateSpace getSpace, bool getLocalScale) {
  return Snapshot(transform, getSpace, getLocalScale);
}

// Passes the flags on in a different order from its own parameters: the space comes first for both
// position and rotation.
void SetFromSnapshot(Transform& transform, const Snapshot& snapshot, CoordinateSpace setSpace,
                     bool setPosition, bool setRotation, bool setLocalScale) {
  snapshot.SetTransform(transform, setSpace, setPosition, setRotation, setLocalScale);
}

// setPosition has no default in this overload, so a call with just a transform and a snapshot goes
// to the one above.
void SetFromSnapshot(Transform& transform, const Snapshot& snapshot, bool setPosition,
                     CoordinateSpace positionSetSpace, bool setRotation,
                     CoordinateSpace rotationSetSpace, bool setLocalScale) {
  snapshot.SetTransform(transform, setPosition, positionSetSpace, setRotation, rotationSetSpace,
                        setLocalScale);
}

// The space is checked inside SetTransformPosition, so no check is needed here.
void SetPositionFromSnapshot(Transform& transform, const Snapshot& snapshot,
                             CoordinateSpace setSpace) {
  snapshot.SetTransformPosition(transform, setSpace);
}

void SetRotationFromSnapshot(Transform& transform, const Snapshot& snapshot,
                             CoordinateSpace setSpace) {
  snapshot.SetTransformRotation(transform, setSpace);
}

void SetLocalScaleFromSnapshot(Transform& transform, const Snapshot& snapshot) {
  snapshot.SetTransformLocalScale(transform);
}

// The step starts from the transform's current position, so repeated calls shrink what is left:
// with t = 0.5, a distance of 8 becomes 4, then 2. The target must have been captured in `space`.
Vector3 LerpPosition(Transform& transform, const Snapshot& target, float t, CoordinateSpace space) {
  CheckSpace(space, "space", "move toward a snapshot");
  return space == CoordinateSpace::World
             ? Extensions::LerpPosition(transform, target.Position, t)
             : Extensions::LerpLocalPosition(transform, target.Position, t);
}

Quaternion SlerpRotation(Transform& transform, const Snapshot& target, float t,
                         CoordinateSpace space) {
  CheckSpace(space, "space", "turn toward a snapshot");
  return space == CoordinateSpace::World
             ? Extensions::SlerpRotation(transform, target.Rotation, t)
             : Extensions::SlerpLocalRotation(transform, target.Rotation, t);
}

Vector3 LerpLocalScale(Transform& transform, const Snapshot& target, float t) {
  return Extensions::LerpLocalScale(transform, target.Scale, t);
}

void Lerp(Transform& transform, const Snapshot& target, float t, CoordinateSpace space,
          bool lerpPosition, bool slerpRotation, bool lerpLocalScale) {
  // The bool in fourth place selects the overload below, so this does not call itself.
  Lerp(transform, target, t, lerpPosition, space, slerpRotation, space, lerpLocalScale);
}

// Discards the values the three steps return. The space of a part that is switched off is not
// checked, and a bad rotation space throws after the position has moved.
void Lerp(Transform& transform, const Snapshot& target, float t, bool lerpPosition,
          CoordinateSpace positionSpace, bool slerpRotation, CoordinateSpace rotationSpace,
          bool lerpLocalScale) {
  if (lerpPosition) LerpPosition(transform, target, t, positionSpace);
  if (slerpRotation) SlerpRotation(transform, target, t, rotationSpace);
  if (lerpLocalScale) LerpLocalScale(transform, target, t);
}

// Takes Position as a world position even if it was captured locally; DOLocalMove is the one for
// local captures.
Tween DOMove(Transform& target, const Snapshot& snapshot, float duration, bool snapping) {
  return Platform::DOMove(target, snapshot.Position, duration, snapping);
}

Tween DOLocalMove(Transform& target, const Snapshot& snapshot, float duration, bool snapping) {
  return Platform::DOLocalMove(target, snapshot.Position, duration, snapping);
}

Tween DOOrientPosition(Transform& target, const Snapshot& snapshot, CoordinateSpace space,
                       float duration, bool snapping) {
  CheckSpace(space, "space", "tween to a snapshot's position");
  // Passing the whole snapshot selects this namespace's DOMove and DOLocalMove, which then hand
  // the bare position to the platform.
  return space == CoordinateSpace::World ? DOMove(target, snapshot, duration, snapping)
                                         : DOLocalMove(target, snapshot, duration, snapping);
}

// Hands over the stored quaternion itself, with no conversion to Euler angles on the way.
Tween DORotateQuaternion(Transform& target, const Snapshot& snapshot, float duration) {
  return Platform::DORotateQuaternion(target, snapshot.Rotation, duration);
}

Tween DOLocalRotateQuaternion(Transform& target, const Snapshot& snapshot, float duration) {
  return Platform::DOLocalRotateQuaternion(target, snapshot.Rotation, duration);
}

Tween DOOrientRotation(Transform& target, const Snapshot& snapshot, CoordinateSpace space,
                       float duration) {
  // Checked before a tween is created, so a bad space leaves none behind.
  CheckSpace(space, "space", "tween to a snapshot's rotation");
  return space == CoordinateSpace::World ? DORotateQuaternion(target, snapshot, duration)
                                         : DOLocalRotateQuaternion(target, snapshot, duration);
}

Tween DOScale(Transform& target, const Snapshot& snapshot, float duration) {
  return Platform::DOScale(target, snapshot.Scale, duration);
}

// Takes no space, unlike the other two DOOrient functions, because scale has only one kind of
// tween here.
Tween DOOrientScale(Transform& target, const Snapshot& snapshot, float duration) {
  return DOScale(target, snapshot, duration);
}

}  // namespace Talvo::Hestor::Common::Snapshotting::SnapshotExtensions
