// SnapshotTweenConfig: the reusable per-part settings of a tween to a snapshot (duration,
// which parts move, their spaces and eases). A data asset, so one config can be shared by
// several objects; builders change the config they were given, not a copy.
#pragma once

#include "platform/assets/DataAsset.h"
#include "platform/tween/Ease.h"
#include "tweening/Snapshotting/CoordinateSpace.h"

namespace Talvo::Hestor::Common::Snapshotting {

class SnapshotTweenConfig : public Platform::DataAsset {
  PLATFORM_TYPE_NAME(SnapshotTweenConfig)

 public:
  float Duration = 1;
  bool PositionTweenEnabled = true;
  CoordinateSpace PositionSpace = CoordinateSpace::Local;
  Platform::Ease PositionEase = Platform::Ease::Linear;
  // Animated position values snap to whole numbers.
  bool PositionSnapping = false;
  bool RotationTweenEnabled = true;
  CoordinateSpace RotationSpace = CoordinateSpace::Local;
  Platform::Ease RotationEase = Platform::Ease::Linear;
  bool LocalScaleTweenEnabled = true;
  Platform::Ease LocalScaleEase = Platform::Ease::Linear;

  SnapshotTweenConfig& SetDuration(float duration);
  SnapshotTweenConfig& SetPositionTweenEnabled(bool enabled);
  SnapshotTweenConfig& SetPositionSpace(CoordinateSpace space);
  SnapshotTweenConfig& SetPositionEase(Platform::Ease ease);
  SnapshotTweenConfig& SetPositionSnapping(bool snapping);
  SnapshotTweenConfig& SetRotationTweenEnabled(bool enabled);
  SnapshotTweenConfig& SetRotationSpace(CoordinateSpace space);
  SnapshotTweenConfig& SetRotationEase(Platform::Ease ease);
  SnapshotTweenConfig& SetLocalScaleTweenEnabled(bool enabled);
  SnapshotTweenConfig& SetLocalScaleEase(Platform::Ease ease);
  SnapshotTweenConfig& SetAllEase(Platform::Ease ease);
  // Position and rotation only: the scale is always local.
  SnapshotTweenConfig& SetAllSpace(CoordinateSpace space);
  SnapshotTweenConfig& SetAllTweensEnabled(bool enabled);

  void Reflect(Platform::Visitor& v) override;
};

}  // namespace Talvo::Hestor::Common::Snapshotting
