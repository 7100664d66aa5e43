// Tween: a handle to one running tween (or sequence) of the tween system. Handles are
// small values; one whose tween has been killed reads inactive and ignores every call,
// also after its slot has been reused.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/Routine.h"
#include "platform/tween/Ease.h"

namespace Platform {

class Object;
class TweenSystem;

// How a looping tween starts its next round: from the start again, or back the way it came.
enum class LoopType : uint8_t { Restart, Yoyo };

class Tween {
 public:
  Tween() = default;

  // Not killed yet (a completed tween is killed unless auto-kill was turned off).
  bool IsActive() const;
  // Active, not paused and not complete; true during the start delay too.
  bool IsPlaying() const;
  bool IsComplete() const;
  // One round's duration in seconds (known once a speed-based tween has started).
  float Duration() const;
  // Seconds played, not counting the delay.
  float Elapsed() const;
  float Delay() const;

  // ---- Settings, chainable; best made right after creation, before the first frame. ----
  Tween& SetEase(Ease ease);
  Tween& SetEase(Ease ease, float overshoot);
  Tween& SetEase(Ease ease, float overshoot, float period);
  // A custom curve from time fraction to value fraction (e.g. a designer-drawn curve).
  Tween& SetEase(std::function<float(float)> curve);
  Tween& SetDelay(float seconds);
  // `loops` rounds (-1 repeats for ever); not available on sequences.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Reads the duration as a speed (units, degrees or value per second) once started.
  Tween& SetSpeedBased(bool speedBased = true);
  // The end value is taken as an offset from the start value.
  Tween& SetRelative(bool relative = true);
  // Advance with real time, so that time scale 0 does not stop it.
  Tween& SetIgnoreTimeScale(bool ignore = true);
  // Keep the tween (complete, inactive for play) after it ends instead of killing it.
  Tween& SetAutoKill(bool autoKill);
  // The object the tween belongs to: it is killed silently when that object is destroyed,
  // and Kill(target) finds it. Transform shortcuts target the transform's scene object.
  Tween& SetTarget(const Object* target);

  // ---- Callbacks, one of each; an exception in them is logged and the tween goes on. ----
  // When it starts playing after its delay, and again when un-paused.
  Tween& OnPlay(std::function<void()> callback);
  // After every frame's change.
  Tween& OnUpdate(std::function<void()> callback);
  Tween& OnComplete(std::function<void()> callback);
  // When it is killed, completed or not (not when its target's destruction ends it).
  Tween& OnKill(std::function<void()> callback);

  // ---- Control ----
  // With complete, it first jumps to its end (OnComplete runs); then it is gone.
  void Kill(bool complete = false);
  // Jumps to the end value and runs OnComplete.
  void Complete();
  void Pause();
  void Play();

  // For routines: `co_await tween.WaitForCompletion();` resumes once the tween has
  // completed or was killed.
  WaitUntil WaitForCompletion() const;

  explicit operator bool() const { return IsActive(); }
  friend bool operator==(const Tween&, const Tween&) = default;

  uint32_t index() const { return index_; }
  uint32_t generation() const { return generation_; }

 protected:
  friend class TweenSystem;
  Tween(uint32_t system, uint32_t index, uint32_t generation)
      : system_(system), index_(index), generation_(generation) {}
  TweenSystem* System() const;

  uint32_t system_ = 0;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace Platform
