// Tween handles: every call forwards to the owning system and does nothing when the
// tween is gone.
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/tween/Sequence.h"
#include "platform/tween/TweenSystem.h"

namespace Platform {

// Finds the tween's system from the serial in the handle, and every later call does this lookup
// afresh, so a handle holds no pointer that could dangle. Queries then fetch the record and fall
// back to false or zero. Most setters change the record, or the callbacks and curve kept in the
// cold data, through Edit. Control and sequence calls go to the system itself. Chainable calls
// return the same handle whether or not the tween was found, so a chain on a dead tween runs
// through without effect.
TweenSystem* Tween::System() const {
  return TweenSystem::FromSerial(system_);
}

namespace {
template <class F>
Tween& Edit(Tween& self, TweenSystem* system, F&& f) {
  // `f` runs at once or not at all, which is what lets the setters' lambdas capture their
  // arguments by reference.
  if (system) {
    if (TweenSystem::Record* r = system->Get(self)) f(*r, *system);
  }
  return self;
}
}  // namespace

bool Tween::IsActive() const {
  TweenSystem* s = System();
  return s && s->Get(*this);
}

bool Tween::IsPlaying() const {
  TweenSystem* s = System();
  const TweenSystem::Record* r = s ? s->Get(*this) : nullptr;
  // Pausing is a flag beside the phase, so a paused tween keeps its phase and the flag has to be
  // tested separately.
  return r && !r->paused &&
         (r->phase == TweenDetail::Phase::Waiting || r->phase == TweenDetail::Phase::Playing);
}

bool Tween::IsComplete() const {
  TweenSystem* s = System();
  const TweenSystem::Record* r = s ? s->Get(*this) : nullptr;
  // Also false for a killed tween, so on its own this cannot tell a tween still running from one
  // that is gone.
  return r && r->phase == TweenDetail::Phase::Complete;
}

float Tween::Duration() const {
  TweenSystem* s = System();
  const TweenSystem::Record* r = s ? s->Get(*this) : nullptr;
  // Zero may also mean the tween is gone; IsActive() tells the two apart.
  return r ? r->duration : 0.0f;
}

float Tween::Elapsed() const {
  TweenSystem* s = System();
  const TweenSystem::Record* r = s ? s->Get(*this) : nullptr;
  return r ? static_cast<float>(r->elapsed) : 0.0f;
}

float Tween::Delay() const {
  TweenSystem* s = System();
  const TweenSystem::Record* r = s ? s->Get(*this) : nullptr;
  return r ? r->delay : 0.0f;
}

Tween& Tween::SetEase(Ease ease) {
  // Overshoot and period keep their earlier values: SetEase(Ease::OutBack, 3) followed by
  // SetEase(Ease::InBack) still has an overshoot of 3.
  return Edit(*this, System(), [&](TweenSystem::Record& r, TweenSystem&) { r.ease = ease; });
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
  return Edit(*this, System(), [&](TweenSystem::Record& r, TweenSystem&) {
    r.ease = ease;
    r.overshoot = overshoot;
  });
}

Tween& Tween::SetEase(Ease ease, float overshoot, float period) {
  return Edit(*this, System(), [&](TweenSystem::Record& r, TweenSystem&) {
    r.ease = ease;
    r.overshoot = overshoot;
    r.period = period;
  });
}

Tween& Tween::SetEase(std::function<float(float)> curve) {
  return Edit(*this, System(), [&](TweenSystem::Record&, TweenSystem& s) {
    s.ColdOf(*this).curve = std::move(curve);
  });
}

Tween& Tween::SetDelay(float seconds) {
  return Edit(*this, System(), [&](TweenSystem::Record& r, TweenSystem&) {
    // Ignored once the tween has started. Negative, NaN and infinite delays all become 0.
    if (!r.started) r.delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
  });
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (TweenSystem* s = System()) s->SetLoops(*this, loops, type);
  return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
  return Edit(*this, System(), [&](TweenSystem::Record& r, TweenSystem&) {
    // Refused inside a sequence as well: later tweens are placed by the lengths before them, and a
    // speed-based length is known only after the start.
    if (!r.started && !r.nested) r.speedBased = speedBased;
  });
}

Tween& Tween::SetRelative(bool relative) {
  return Edit(*this, System(), [&](TweenSystem::Record& r, TweenSystem&) {
    // By the time a tween has started, its start function has already added the start value into
    // the end, so a change would come too late.
    if (!r.started) r.relative = relative;
  });
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
  return Edit(*this, System(),
              [&](TweenSystem::Record& r, TweenSystem&) { r.ignoreTimeScale = ignore; });
}

Tween& Tween::SetAutoKill(bool autoKill) {
  return Edit(*this, System(),
              [&](TweenSystem::Record& r, TweenSystem&) { r.autoKill = autoKill; });
}

Tween& Tween::SetEase(const EaseCurve& curve) {
  // A curve without keys returns its input, which is what Linear does, so no function needs
  // storing.
  if (curve.empty()) return SetEase(Ease::Linear);
  // The curve is captured by value; later edits to the caller's keys do not reach this tween.
  return SetEase(std::function<float(float)>([curve](float u) { return curve.Evaluate(u); }));
}

Tween& Tween::SetLink(const Object* owner, LinkBehaviour behaviour) {
  return Edit(*this, System(), [&](TweenSystem::Record& r, TweenSystem&) {
    // A handle is kept instead of the pointer, so the owner may be destroyed first. A second call
    // replaces the first link, and null stores an empty handle.
    r.link = owner ? owner->handle() : ObjectHandle{};
    r.linkBehaviour = behaviour;
  });
}

Tween& Tween::SetTarget(const Object* target) {
  return Edit(*this, System(), [&](TweenSystem::Record& r, TweenSystem&) {
    // Replaces the scene object that a transform shortcut set as target; the transform being moved
    // stays the same.
    r.target = target ? target->handle() : ObjectHandle{};
  });
}

Tween& Tween::OnPlay(std::function<void()> callback) {
  return Edit(*this, System(), [&](TweenSystem::Record&, TweenSystem& s) {
    // There is one slot for each kind of callback, so a second call replaces the first. An empty
    // function, as Bind gives for a null owner, clears it.
    s.ColdOf(*this).onPlay = std::move(callback);
  });
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  return Edit(*this, System(), [&](TweenSystem::Record&, TweenSystem& s) {
    s.ColdOf(*this).onUpdate = std::move(callback);
  });
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  return Edit(*this, System(), [&](TweenSystem::Record&, TweenSystem& s) {
    s.ColdOf(*this).onComplete = std::move(callback);
  });
}

Tween& Tween::OnKill(std::function<void()> callback) {
  return Edit(*this, System(), [&](TweenSystem::Record&, TweenSystem& s) {
    s.ColdOf(*this).onKill = std::move(callback);
  });
}

void Tween::Kill(bool complete) {
  if (TweenSystem* s = System()) s->KillTween(*this, complete);
}

void Tween::Complete() {
  if (TweenSystem* s = System()) s->CompleteTween(*this);
}

void Tween::Pause() {
  if (TweenSystem* s = System()) s->SetPaused(*this, true);
}

void Tween::Play() {
  if (TweenSystem* s = System()) s->SetPaused(*this, false);
}

WaitUntil Tween::WaitForCompletion() const {
  Tween self = *this;
  // The copied handle keeps the wait independent of the Tween object it was called on, which may
  // be a temporary. Both tests are needed: an auto-killed tween is only ever seen as inactive,
  // while one kept after its end stays active but complete. A default handle does not wait at all.
  return WaitUntil{[self] { return !self.IsActive() || self.IsComplete(); }};
}

// ---------------------------------------------------------------------------------

Sequence Sequence::Create() {
  return TweenSystem::Current().CreateSequence();
}

Sequence& Sequence::Append(Tween tween) {
  // No time is given, so the system works out the start; the last argument separates Append
  // (false) from Join (true).
  if (TweenSystem* s = System()) s->AddToSequence(*this, tween, std::nullopt, false);
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  if (TweenSystem* s = System()) s->AddToSequence(*this, tween, std::nullopt, true);
  return *this;
}

Sequence& Sequence::Insert(float time, Tween tween) {
  // An explicit time takes the place of the computed one, so the join flag stays false.
  if (TweenSystem* s = System()) s->AddToSequence(*this, tween, time, false);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  // As with Append, nullopt means the end of what has been placed; InsertCallback passes a time
  // instead.
  if (TweenSystem* s = System()) s->AddCallback(*this, std::nullopt, std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
  if (TweenSystem* s = System()) s->AddCallback(*this, time, std::move(callback));
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (TweenSystem* s = System()) s->AddInterval(*this, seconds, false);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  // True puts the gap before everything; AppendInterval passes false for the end.
  if (TweenSystem* s = System()) s->AddInterval(*this, seconds, true);
  return *this;
}

}  // namespace Platform
