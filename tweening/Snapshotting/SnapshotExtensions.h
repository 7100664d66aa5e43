// SnapshotExtensions: free functions that capture a transform's pose, write a snapshot back,
// step a transform toward one, and tween it to one.
#pragma once

#include "platform/tween/Tween.h"
#include "tweening/Snapshotting/Snapshot.h"

namespace Talvo::Hestor::Common::Snapshotting::SnapshotExtensions {

using Platform::Transform;

Snapshot TakeSnapshot(const Transform& transform, CoordinateSpace positionGetSpace,
                      CoordinateSpace rotationGetSpace,
                      CoordinateSpace scaleGetSpace = CoordinateSpace::Local);
Snapshot TakeSnapshot(const Transform& transform, CoordinateSpace getSpace,
                      bool getLocalScale = true);

void SetFromSnapshot(Transform& transform, const Snapshot& snapshot,
                     CoordinateSpace setSpace = CoordinateSpace::Local, bool setPosition = true,
                     bool setRotation = true, bool setLocalScale = true);
void SetFromSnapshot(Transform& transform, const Snapshot& snapshot, bool setPosition,
                     CoordinateSpace positionSetSpace = CoordinateSpace::Local,
                     bool setRotation = true,
                     CoordinateSpace rotationSetSpace = CoordinateSpace::Local,
                     bool setLocalScale = true);
void SetPositionFromSnapshot(Transform& transform, const Snapshot& snapshot,
                             CoordinateSpace setSpace);
void SetRotationFromSnapshot(Transform& transform, const Snapshot& snapshot,
                             CoordinateSpace setSpace);
void SetLocalScaleFromSnapshot(Transform& transform, const Snapshot& snapshot);

// Each moves the part a fraction t (clamped to [0, 1]) of the way to the snapshot's,
// writes it and returns it. Called every frame with a small t, the object glides there.
Platform::Vector3 LerpPosition(Transform& transform, const Snapshot& target, float t,
                               CoordinateSpace space);
Platform::Quaternion SlerpRotation(Transform& transform, const Snapshot& target, float t,
                                   CoordinateSpace space);
Platform::Vector3 LerpLocalScale(Transform& transform, const Snapshot& target, float t);
void Lerp(Transform& transform, const Snapshot& target, float t, CoordinateSpace space,
          bool lerpPosition = true, bool slerpRotation = true, bool lerpLocalScale = true);
void Lerp(Transform& transform, const Snapshot& target, float t, bool lerpPosition,
          CoordinateSpace positionSpace = CoordinateSpace::Local, bool slerpRotation = true,
          CoordinateSpace rotationSpace = CoordinateSpace::Local, bool lerpLocalScale = true);

// Single tweens to one part of a snapshot; rotations tween as quaternions.
Platform::Tween DOMove(Transform& target, const Snapshot& snapshot, float duration,
                       bool snapping = false);
Platform::Tween DOLocalMove(Transform& target, const Snapshot& snapshot, float duration,
                            bool snapping = false);
Platform::Tween DOOrientPosition(Transform& target, const Snapshot& snapshot, CoordinateSpace space,
                                 float duration, bool snapping = false);
Platform::Tween DORotateQuaternion(Transform& target, const Snapshot& snapshot, float duration);
Platform::Tween DOLocalRotateQuaternion(Transform& target, const Snapshot& snapshot,
                                        float duration);
Platform::Tween DOOrientRotation(Transform& target, const Snapshot& snapshot, CoordinateSpace space,
                                 float duration);
Platform::Tween DOScale(Transform& target, const Snapshot& snapshot, float duration);
Platform::Tween DOOrientScale(Transform& target, const Snapshot& snapshot, float duration);

}  // namespace Talvo::Hestor::Common::Snapshotting::SnapshotExtensions
