// The chainable setters and the data fields of snapshot tween configs.
#include "tweening/Snapshotting/SnapshotTweenConfig.h"

#include "platform/assets/Visitor.h"
#include "core/SplashScreen/EaseNames.h"

namespace Talvo::Hestor::Common::Snapshotting {

using Platform::Ease;

// Stores the settings of a snapshot tween through setters that return the same object, so calls
// chain on one config and no copy is made. Values are kept exactly as given, and when two calls
// touch the same field the later one wins. The group setters write the same fields as the single
// ones, so they belong first in a chain, with exceptions after them.
SnapshotTweenConfig& SnapshotTweenConfig::SetDuration(float duration) {
  Duration = duration;
  return *this;
}
SnapshotTweenConfig& SnapshotTweenConfig::SetPositionTweenEnabled(bool enabled) {
  PositionTweenEnabled = enabled;
  return *this;
}
SnapshotTweenConfig& SnapshotTweenConfig::SetPositionSpace(CoordinateSpace space) {
  PositionSpace = space;
  return *this;
}
SnapshotTweenConfig& SnapshotTweenConfig::SetPositionEase(Ease ease) {
  PositionEase = ease;
  return *this;
}
SnapshotTweenConfig& SnapshotTweenConfig::SetPositionSnapping(bool snapping) {
  PositionSnapping = snapping;
  return *this;
}
SnapshotTweenConfig& SnapshotTweenConfig::SetRotationTweenEnabled(bool enabled) {
  RotationTweenEnabled = enabled;
  return *this;
}
SnapshotTweenConfig& SnapshotTweenConfig::SetRotationSpace(CoordinateSpace space) {
  RotationSpace = space;
  return *this;
}
SnapshotTweenConfig& SnapshotTweenConfig::SetRotationEase(Ease ease) {
  RotationEase = ease;
  return *this;
}
SnapshotTweenConfig& SnapshotTweenConfig::SetLocalScaleTweenEnabled(bool enabled) {
  LocalScaleTweenEnabled = enabled;
  return *this;
}
SnapshotTweenConfig& SnapshotTweenConfig::SetLocalScaleEase(Ease ease) {
  LocalScaleEase = ease;
  return *this;
}
// Overwrites the three eases at once. SetAllEase(a).SetPositionEase(b) leaves rotation and scale
// on a and position on b, while the reverse order loses b.
SnapshotTweenConfig& SnapshotTweenConfig::SetAllEase(Ease ease) {
  PositionEase = RotationEase = LocalScaleEase = ease;
  return *this;
}
SnapshotTweenConfig& SnapshotTweenConfig::SetAllSpace(CoordinateSpace space) {
  PositionSpace = RotationSpace = space;
  return *this;
}
// Sets the three part switches together. Passing false and then enabling one part is the short way
// to a tween of that part alone.
SnapshotTweenConfig& SnapshotTweenConfig::SetAllTweensEnabled(bool enabled) {
  PositionTweenEnabled = RotationTweenEnabled = LocalScaleTweenEnabled = enabled;
  return *this;
}

// The base class reports its own fields first, then each setting goes to the visitor under its
// name in data.
void SnapshotTweenConfig::Reflect(Platform::Visitor& v) {
  DataAsset::Reflect(v);
  v.Field("Duration", Duration);
  v.Field("PositionTweenEnabled", PositionTweenEnabled);
  v.Field("PositionSpace", PositionSpace);
  v.Field("PositionEase", PositionEase);
  v.Field("PositionSnapping", PositionSnapping);
  v.Field("RotationTweenEnabled", RotationTweenEnabled);
  v.Field("RotationSpace", RotationSpace);
  v.Field("RotationEase", RotationEase);
  v.Field("LocalScaleTweenEnabled", LocalScaleTweenEnabled);
  v.Field("LocalScaleEase", LocalScaleEase);
}

}  // namespace Talvo::Hestor::Common::Snapshotting
