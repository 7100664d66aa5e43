// Building the one sequence of a snapshot tween.
#include "tweening/Snapshotting/SnapshotTweenBuilder.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "tweening/Snapshotting/SnapshotExtensions.h"

namespace Talvo::Hestor::Common::Snapshotting {

using Platform::Ease;

namespace {

// A caller-owned config: shared by every copy of the builder, owned by none of them.
std::shared_ptr<SnapshotTweenConfig> Borrow(SnapshotTweenConfig& config) {
  // Builds a pointer that refers to `config` but shares ownership with an empty one, so nothing is
  // deleted when the last copy goes. The caller must keep the config alive.
  return std::shared_ptr<SnapshotTweenConfig>(std::shared_ptr<void>(), &config);
}

}  // namespace

// Keeps the transform's address but copies the snapshot, so the transform must still exist when
// Build runs, while the caller's snapshot may change or go.
SnapshotTweenBuilder::SnapshotTweenBuilder(Platform::Transform& target,
                                           const Snapshotting::Snapshot& snapshot)
    : Target(&target), Snapshot(snapshot), Config(std::make_shared<SnapshotTweenConfig>()) {}

SnapshotTweenBuilder::SnapshotTweenBuilder(Platform::Transform& target,
                                           const Snapshotting::Snapshot& snapshot, float duration)
    : SnapshotTweenBuilder(target, snapshot) {
  // The delegated constructor has just made this config, so no other builder sees the write.
  Config->Duration = duration;
}

// The setters called later on this builder write into the caller's own config.
SnapshotTweenBuilder::SnapshotTweenBuilder(Platform::Transform& target,
                                           const Snapshotting::Snapshot& snapshot,
                                           SnapshotTweenConfig& config)
    : Target(&target), Snapshot(snapshot), Config(Borrow(config)) {}

// Shares ownership with the caller. The pointer must not be null, as the setters and Build
// dereference it unchecked.
SnapshotTweenBuilder::SnapshotTweenBuilder(Platform::Transform& target,
                                           const Snapshotting::Snapshot& snapshot,
                                           std::shared_ptr<SnapshotTweenConfig> config)
    : Target(&target), Snapshot(snapshot), Config(std::move(config)) {}

// Redirects this builder only; copies made earlier keep the old config. Settings made before this
// call stay in the old config, so call it ahead of the other setters.
SnapshotTweenBuilder& SnapshotTweenBuilder::SetConfig(SnapshotTweenConfig& config) {
  Config = Borrow(config);
  return *this;
}
SnapshotTweenBuilder& SnapshotTweenBuilder::SetConfig(std::shared_ptr<SnapshotTweenConfig> config) {
  Config = std::move(config);
  return *this;
}
// Target and Snapshot belong to each builder, so changing them does not affect its copies, unlike
// the settings below.
SnapshotTweenBuilder& SnapshotTweenBuilder::SetTarget(Platform::Transform& target) {
  Target = &target;
  return *this;
}
SnapshotTweenBuilder& SnapshotTweenBuilder::SetSnapshot(const Snapshotting::Snapshot& snapshot) {
  Snapshot = snapshot;
  return *this;
}

// Each generated setter writes through Config, so the change reaches every builder sharing it, and
// returns the builder for chaining.
#define VR_FORWARD_TO_CONFIG(Setter, Type)                         \
  SnapshotTweenBuilder& SnapshotTweenBuilder::Setter(Type value) { \
    Config->Setter(value);                                         \
    return *this;                                                  \
  }
VR_FORWARD_TO_CONFIG(SetDuration, float)
VR_FORWARD_TO_CONFIG(SetPositionTweenEnabled, bool)
VR_FORWARD_TO_CONFIG(SetPositionSpace, CoordinateSpace)
VR_FORWARD_TO_CONFIG(SetPositionEase, Ease)
VR_FORWARD_TO_CONFIG(SetPositionSnapping, bool)
VR_FORWARD_TO_CONFIG(SetRotationTweenEnabled, bool)
VR_FORWARD_TO_CONFIG(SetRotationSpace, CoordinateSpace)
VR_FORWARD_TO_CONFIG(SetRotationEase, Ease)
VR_FORWARD_TO_CONFIG(SetLocalScaleTweenEnabled, bool)
VR_FORWARD_TO_CONFIG(SetLocalScaleEase, Ease)
VR_FORWARD_TO_CONFIG(SetAllEase, Ease)
VR_FORWARD_TO_CONFIG(SetAllSpace, CoordinateSpace)
VR_FORWARD_TO_CONFIG(SetAllTweensEnabled, bool)
#undef VR_FORWARD_TO_CONFIG

Platform::Sequence SnapshotTweenBuilder::Build() const {
  // Every call creates a new sequence from the settings as they stand, so one builder can be built
  // more than once.
  const SnapshotTweenConfig& c = *Config;
  Platform::Transform& target = *Target;
  Platform::Sequence sequence = Platform::Sequence::Create();
  sequence.SetTarget(&target.sceneObject());
  if (c.PositionTweenEnabled) {
    // Throws for a bad space, but only when this part is enabled.
    Platform::Tween move = SnapshotExtensions::DOOrientPosition(target, Snapshot, c.PositionSpace,
                                                                c.Duration, c.PositionSnapping);
    // Inserting at time 0 makes the parts overlap: with a Duration of 2, each runs from 0 to 2.
    // Appending them would play one after another. The ease is set on the single tween so that
    // each part keeps its own curve.
    sequence.Insert(0, move.SetEase(c.PositionEase));
  }
  if (c.RotationTweenEnabled) {
    Platform::Tween turn =
        SnapshotExtensions::DOOrientRotation(target, Snapshot, c.RotationSpace, c.Duration);
    sequence.Insert(0, turn.SetEase(c.RotationEase));
  }
  if (c.LocalScaleTweenEnabled) {
    // Needs no space check, since scale has no space setting.
    Platform::Tween scale = Platform::DOScale(target, Snapshot.Scale, c.Duration);
    sequence.Insert(0, scale.SetEase(c.LocalScaleEase));
  }
  return sequence;
}

namespace SnapshotExtensions {

// Only returns a builder; no tween exists until Build is called on it.
SnapshotTweenBuilder DOOrient(Platform::Transform& target, const Snapshot& snapshot) {
  return SnapshotTweenBuilder(target, snapshot);
}

SnapshotTweenBuilder DOOrient(Platform::Transform& target, const Snapshot& snapshot,
                              float duration) {
  return SnapshotTweenBuilder(target, snapshot, duration);
}

// The builder refers to the caller's config without owning it, so do not pass one that ends before
// the builder does.
SnapshotTweenBuilder DOOrient(Platform::Transform& target, const Snapshot& snapshot,
                              SnapshotTweenConfig& config) {
  return SnapshotTweenBuilder(target, snapshot, config);
}

}  // namespace SnapshotExtensions

}  // namespace Talvo::Hestor::Common::Snapshotting
