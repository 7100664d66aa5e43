// Tween: a handle to one running tween (or sequence) of the tween system. Handles are
// small values; one whose tween has been killed reads inactive and ignores every call,
// also after its slot has been reused.
#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transient.h"  // components keep their handles as Transient<Tween>
#include "platform/tween/Ease.h"
#include "platform/tween/EaseCurve.h"

namespace Platform {

class Object;
class TweenSystem;

// How a looping tween starts its next round: from the start again, or back the way it came.
enum class LoopType : uint8_t { Restart, Yoyo };

// What a tween does when the object it is linked to (SetLink) goes away.
//   KillOnDestroy / CompleteOnDestroy: when the owner is destroyed. Nothing the tween holds
//     is called any more (callbacks, getters, setters and custom eases belong to the gone
//     owner); Complete first moves a transform tween to its end value.
//   KillOnDisable / CompleteOnDisable: also when the owner is disabled or deactivated (a
//     component once it has been enabled, a scene object when inactive in the hierarchy);
//     then the tween is killed or completed as by Kill() / Kill(true), callbacks included.
enum class LinkBehaviour : uint8_t { KillOnDestroy, CompleteOnDestroy, KillOnDisable, CompleteOnDisable };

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
  // A drawn curve from data (copied into the tween).
  Tween& SetEase(const EaseCurve& curve);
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
  // Ties the tween's life to an owner, usually the component that made it:
  //   DOJump(ball.transform(), goal, 2, 1, 0.8f).SetLink(this).OnComplete(this, &Thrower::Landed);
  // Checked every frame before the tween advances; a tween inside a sequence is checked
  // when the sequence reaches it. One link per tween; null removes it.
  Tween& SetLink(const Object* owner, LinkBehaviour behaviour = LinkBehaviour::KillOnDestroy);
  Tween& SetLink(const Object& owner, LinkBehaviour behaviour = LinkBehaviour::KillOnDestroy) {
    return SetLink(&owner, behaviour);
  }

  // ---- Callbacks, one of each; an exception in them is logged and the tween goes on. ----
  // The safe form names an owner and one of its methods: it is called only while the
  // owner exists (`.OnComplete(this, &Gate::Punched)`), so a tween that outlives its
  // creator never calls into freed memory. The std::function forms are for callbacks that
  // capture nothing that can be destroyed (or for tweens with SetLink).
  // When it starts playing after its delay, and again when un-paused.
  Tween& OnPlay(std::function<void()> callback);
  // After every frame's change.
  Tween& OnUpdate(std::function<void()> callback);
  Tween& OnComplete(std::function<void()> callback);
  // When it is killed, completed or not (not when its target's destruction ends it).
  Tween& OnKill(std::function<void()> callback);
  template <class C, class M>
  Tween& OnPlay(C* owner, M method) {
    return OnPlay(Bind(owner, method));
  }
  template <class C, class M>
  Tween& OnUpdate(C* owner, M method) {
    return OnUpdate(Bind(owner, method));
  }
  template <class C, class M>
  Tween& OnComplete(C* owner, M method) {
    return OnComplete(Bind(owner, method));
  }
  template <class C, class M>
  Tween& OnKill(C* owner, M method) {
    return OnKill(Bind(owner, method));
  }

  // A call of `method` on `owner` that does nothing once the owner has been destroyed.
  template <class C, class B>
    requires std::is_base_of_v<Object, C> && std::is_base_of_v<B, C>
  static std::function<void()> Bind(C* owner, void (B::*method)()) {
    if (!owner || !method) return {};
    const ObjectHandle handle = static_cast<const Object*>(owner)->handle();
    return [handle, owner, method] {
      if (Object::Resolve(handle) == static_cast<const Object*>(owner)) (owner->*method)();
    };
  }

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
