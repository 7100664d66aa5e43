// SnapshotTweenBuilder: puts together one tween sequence that takes a transform to a
// snapshot, with the per-part settings of a SnapshotTweenConfig. Copies of a builder share
// its config, and the chainable setters change that shared config.
#pragma once

#include <memory>

#include "platform/tween/Sequence.h"
#include "tweening/Snapshotting/Snapshot.h"
#include "tweening/Snapshotting/SnapshotTweenConfig.h"

namespace Talvo::Hestor::Common::Snapshotting {

class SnapshotTweenBuilder {
 public:
  Platform::Transform* Target = nullptr;
  Snapshotting::Snapshot Snapshot;
  std::shared_ptr<SnapshotTweenConfig> Config;

  // A new config at its initial values.
  SnapshotTweenBuilder(Platform::Transform& target, const Snapshotting::Snapshot& snapshot);
  // A new config with Duration = duration.
  SnapshotTweenBuilder(Platform::Transform& target, const Snapshotting::Snapshot& snapshot,
                       float duration);
  // Uses `config` itself; it must outlive the builder and the sequences it builds.
  SnapshotTweenBuilder(Platform::Transform& target, const Snapshotting::Snapshot& snapshot,
                       SnapshotTweenConfig& config);
  SnapshotTweenBuilder(Platform::Transform& target, const Snapshotting::Snapshot& snapshot,
                       std::shared_ptr<SnapshotTweenConfig> config);

  SnapshotTweenBuilder& SetConfig(SnapshotTweenConfig& config);
  SnapshotTweenBuilder& SetConfig(std::shared_ptr<SnapshotTweenConfig> config);
  SnapshotTweenBuilder& SetTarget(Platform::Transform& target);
  SnapshotTweenBuilder& SetSnapshot(const Snapshotting::Snapshot& snapshot);
  SnapshotTweenBuilder& SetDuration(float duration);
  SnapshotTweenBuilder& SetPositionTweenEnabled(bool enabled);
  SnapshotTweenBuilder& SetPositionSpace(CoordinateSpace space);
  SnapshotTweenBuilder& SetPositionEase(Platform::Ease ease);
  SnapshotTweenBuilder& SetPositionSnapping(bool snapping);
  SnapshotTweenBuilder& SetRotationTweenEnabled(bool enabled);
  SnapshotTweenBuilder& SetRotationSpace(CoordinateSpace space);
  SnapshotTweenBuilder& SetRotationEase(Platform::Ease ease);
  SnapshotTweenBuilder& SetLocalScaleTweenEnabled(bool enabled);
  SnapshotTweenBuilder& SetLocalScaleEase(Platform::Ease ease);
  SnapshotTweenBuilder& SetAllEase(Platform::Ease ease);
  SnapshotTweenBuilder& SetAllSpace(CoordinateSpace space);
  SnapshotTweenBuilder& SetAllTweensEnabled(bool enabled);

  // One sequence targeting the transform's object: the enabled parts start together and
  // last Duration; with every part off it is empty. Throws std::out_of_range for a bad space.
  Platform::Sequence Build() const;
};

namespace SnapshotExtensions {

SnapshotTweenBuilder DOOrient(Platform::Transform& target, const Snapshot& snapshot);
SnapshotTweenBuilder DOOrient(Platform::Transform& target, const Snapshot& snapshot,
                              float duration);
SnapshotTweenBuilder DOOrient(Platform::Transform& target, const Snapshot& snapshot,
                              SnapshotTweenConfig& config);

}  // namespace SnapshotExtensions

}  // namespace Talvo::Hestor::Common::Snapshotting
