// The two tweens of TwoWayTweener.
#include "tweening/Utility/TwoWayTweener.h"

#include <stdexcept>
#include <string>

#include "platform/app/Log.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/SceneObject.h"
#include "tweening/Snapshotting/SnapshotTweenBuilder.h"

namespace Talvo::Hestor::Common::Utility {

// Moves one object between two stored poses, with a config for each direction. The calls for a
// direction, and the one that picks the other pose from CurrentState, all end in TweenTo, which
// stops the running tween, builds a sequence to the wanted snapshot and plays it. The sequence's
// last step clears IsCurrentlyTweening and then runs the caller's callback.
void TwoWayTweener::TweenToFirst(bool completeActiveTween, std::function<void()> callback) {
  TweenTo(State::First, FirstSnapshot, ToFirstTweenConfig, "ToFirstTweenConfig",
          completeActiveTween, std::move(callback));
}

void TwoWayTweener::TweenToSecond(bool completeActiveTween, std::function<void()> callback) {
  TweenTo(State::Second, SecondSnapshot, ToSecondTweenConfig, "ToSecondTweenConfig",
          completeActiveTween, std::move(callback));
}

// CurrentState already names the target while a tween runs, so a call halfway to Second turns the
// object back to First.
void TwoWayTweener::TweenToNext(bool completeActiveTween, std::function<void()> callback) {
  switch (CurrentState) {
    case State::Second:
      TweenToFirst(completeActiveTween, std::move(callback));
      return;
    case State::First:
      TweenToSecond(completeActiveTween, std::move(callback));
      return;
  }
  // Reached when the field holds a number outside the enum's two names, such as 2.
  throw std::out_of_range("Failed to tween to the next pose: CurrentState is " +
                          std::to_string(static_cast<int32_t>(CurrentState)) +
                          ", expected First (0) or Second (1).");
}

void TwoWayTweener::TweenTo(State state, const Snapshotting::Snapshot& snapshot,
                            const Platform::Ref<Snapshotting::SnapshotTweenConfig>& config,
                            const char* configField, bool completeActiveTween,
                            std::function<void()> callback) {
  // Both fields are set before the old tween is killed, so an end callback that runs during the
  // kill already sees the new target pose.
  IsCurrentlyTweening = true;
  CurrentState = state;
  if (ActiveTween.IsActive()) ActiveTween.Kill(completeActiveTween);
  // Completing the old tween ran its end callback; the new one is running from here.
  IsCurrentlyTweening = true;
  if (!config) {
    IsCurrentlyTweening = false;
    Platform::Log::Error("TwoWayTweener: Failed to tween '" + sceneObject().name() +
                         "': " + configField + " is not set.");
    return;
  }
  Platform::Sequence sequence =
      Snapshotting::SnapshotTweenBuilder(transform(), snapshot, *config).Build();
  // The sequence can outlive this component, so its callback holds a Ref and checks it instead of
  // capturing a raw pointer.
  Platform::Ref<TwoWayTweener> self(this);
  sequence.AppendCallback([self, callback = std::move(callback)] {
    // Cleared before the caller's callback, which therefore sees the tweener as idle and may start
    // the next tween.
    if (TwoWayTweener* tweener = self.get()) tweener->IsCurrentlyTweening = false;
    if (callback) callback();
  });
  sequence.Play();
  ActiveTween = sequence;
}

void TwoWayTweener::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("FirstSnapshot", FirstSnapshot);
  v.Field("SecondSnapshot", SecondSnapshot);
  v.Field("ToFirstTweenConfig", ToFirstTweenConfig);
  v.Field("ToSecondTweenConfig", ToSecondTweenConfig);
  v.Field("CurrentState", CurrentState);
  v.Field("IsCurrentlyTweening", IsCurrentlyTweening);
  v.Method("TweenToFirst", &TwoWayTweener::TweenToFirstFromData);
  v.Method("TweenToSecond", &TwoWayTweener::TweenToSecondFromData);
  v.Method("TweenToNext", &TwoWayTweener::TweenToNextFromData);
}

}  // namespace Talvo::Hestor::Common::Utility
