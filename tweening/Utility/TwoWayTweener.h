// TwoWayTweener: flips its object between two stored poses (a door, a panel that opens and
// closes), each way with its own snapshot tween config.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "platform/assets/FieldTypeOf.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Sequence.h"
#include "tweening/Snapshotting/Snapshot.h"
#include "tweening/Snapshotting/SnapshotTweenConfig.h"

namespace Talvo::Hestor::Common::Utility {

class TwoWayTweener : public Platform::Component {
  PLATFORM_TYPE_NAME(TwoWayTweener)

 public:
  enum class State : int32_t { First = 0, Second = 1 };

  Snapshotting::Snapshot FirstSnapshot;
  Snapshotting::Snapshot SecondSnapshot;
  Platform::Ref<Snapshotting::SnapshotTweenConfig> ToFirstTweenConfig;
  Platform::Ref<Snapshotting::SnapshotTweenConfig> ToSecondTweenConfig;
  // The pose the object is at or moving to; it changes when a tween starts.
  State CurrentState = State::First;
  Platform::Sequence ActiveTween;
  // From the start of a tween until its end callback has run.
  bool IsCurrentlyTweening = false;

  // Without the config of that direction these log an error and nothing moves.
  void TweenToFirst(bool completeActiveTween = false, std::function<void()> callback = {});
  void TweenToSecond(bool completeActiveTween = false, std::function<void()> callback = {});
  // To the other pose; std::out_of_range for a state that is neither.
  void TweenToNext(bool completeActiveTween = false, std::function<void()> callback = {});

  // The forms bound to controls in data (no callback).
  void TweenToFirstFromData() { TweenToFirst(); }
  void TweenToSecondFromData() { TweenToSecond(); }
  void TweenToNextFromData() { TweenToNext(); }

  void Reflect(Platform::Visitor& v) override;

 private:
  void TweenTo(State state, const Snapshotting::Snapshot& snapshot,
               const Platform::Ref<Snapshotting::SnapshotTweenConfig>& config,
               const char* configField, bool completeActiveTween, std::function<void()> callback);
};

constexpr auto EnumNames(TwoWayTweener::State) {
  using S = TwoWayTweener::State;
  return std::array<Platform::EnumName<S>, 2>{{{"First", S::First}, {"Second", S::Second}}};
}

}  // namespace Talvo::Hestor::Common::Utility
