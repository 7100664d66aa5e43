// The tween pool and its frame step: lifetime and lookup, delays, start values, easing,
// loops, links, completion and killing, control through handles, with every callback
// behind an error boundary. Writing values and sequences are in files of their own.
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Log.h"
#include "platform/engine/Errors.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/TweenMath.h"

namespace Platform {

using namespace TweenDetail;

namespace {

// Live systems by serial, so that a handle never dereferences a system that is gone.
struct Registry {
  std::vector<std::pair<uint32_t, TweenSystem*>> systems;
  // Serials start at 1 because FromSerial treats 0 as no system at all.
  uint32_t next = 1;
};
Registry& Systems() {
  static Registry registry;
  return registry;
}


}  // namespace

// ---------------------------------------------------------------------------------
// Lifetime and lookup

TweenSystem& TweenSystem::Current() {
  return Of(Runtime::Current());
}
TweenSystem& TweenSystem::Of(Runtime& runtime) {
  return runtime.Service<TweenSystem>();
}
// Only looks the service up, whereas Of goes through Service. The free functions at the end use
// this one and treat null as having no tweens.
TweenSystem* TweenSystem::Find(Runtime& runtime) {
  return runtime.FindService<TweenSystem>();
}

TweenSystem::TweenSystem(Runtime& runtime) : runtime_(runtime), serial_(Systems().next++) {
  Systems().systems.emplace_back(serial_, this);
  Reserve(256);
  runtime_.AddSystem(FramePhase::Tweens, this, SystemOrder::Tweens);
}

TweenSystem::~TweenSystem() {
  auto& list = Systems().systems;
  std::erase_if(list, [this](auto& e) { return e.second == this; });
  // Only a live runtime still lists this system; a dying one is no longer current.
  if (Runtime::TryCurrent() == &runtime_) runtime_.RemoveSystem(this);
}

TweenSystem* TweenSystem::FromSerial(uint32_t serial) {
  if (serial == 0) return nullptr;
  for (auto& [s, system] : Systems().systems)
    if (s == serial) return system;
  return nullptr;
}

// Grows the pool and never shrinks it. records_ and cold_ are parallel arrays, so one index
// addresses both halves of a tween. Growth moves their storage: a Record or Cold reference held
// across a call that may create tweens must be fetched again by index afterwards.
void TweenSystem::Reserve(size_t tweens) {
  if (tweens <= records_.size()) return;
  records_.reserve(tweens);
  cold_.reserve(tweens);
  // These three lists get the same room as the pool, so that handing out, listing and releasing
  // slots need not allocate either.
  free_.reserve(tweens);
  active_.reserve(tweens);
  released_.reserve(tweens);
  while (records_.size() < tweens) {
    records_.emplace_back();
    cold_.emplace_back();
  }
  // Lowest slots first, so that a warm pool hands slots out in order.
  free_.clear();
  // The free list is rebuilt, not extended. Slots in use, and dead ones still waiting for release,
  // are skipped by their phase. Create takes from the back, so pushing from high to low makes a
  // fresh pool of 256 give out slot 0 first, then 1.
  for (size_t i = records_.size(); i-- > 0;)
    if (records_[i].phase == Phase::Free) free_.push_back(static_cast<uint32_t>(i));
}

// Filters while counting, because killed tweens keep their entries until Compact runs. Paused and
// completed tweens count as long as they have not been killed.
size_t TweenSystem::activeCount() const {
  size_t n = 0;
  for (const Entry& e : active_) {
    const Record& r = records_[e.index];
    if (r.generation == e.generation && !r.nested && r.phase != Phase::Dead) ++n;
  }
  return n;
}

Tween TweenSystem::Create(Kind kind, const Object* target, float duration) {
  if (free_.empty()) {
    // Doubling keeps growth rare; once warm the pool stops allocating.
    Reserve(std::max<size_t>(records_.size() * 2, 256));
  }
  // The slot is wiped but its generation survives. If slot 5 was used at generation 1, Kill raised
  // it to 2, and the new tween keeps 2, so a handle still holding 1 fails in Get.
  uint32_t i = free_.back();
  free_.pop_back();
  Record& r = records_[i];
  uint32_t generation = r.generation;
  r = Record{};
  r.generation = generation;
  r.kind = kind;
  r.phase = Phase::Waiting;
  // Written as a negation so that NaN, for which every comparison is false, is caught together
  // with negative values. Infinity needs the second test.
  if (!(duration >= 0) || !std::isfinite(duration)) {
    Log::Error("Failed to time a tween: the duration must be 0 or more seconds, not " +
               std::to_string(duration) + "; it ends at once.");
    duration = 0;
  }
  r.duration = duration;
  r.ease = kind == Kind::Sequence ? Ease::Linear : Ease::Unset;
  if (target) r.target = target->handle();
  // For a transform tween both handles begin as the same object. The fast path in Step relies on
  // this to save a second lookup.
  if (kind == Kind::Transform) r.subject = r.target;
  if (active_.size() == active_.capacity()) active_.reserve(active_.size() * 2 + 16);
  active_.push_back({i, generation});
  return Tween(serial_, i, generation);
}

Tween TweenSystem::Create(const TweenDetail::TransformTweenKind& kind, const Object& target,
                         float duration) {
  Tween t = Create(Kind::Transform, &target, duration);
  // Must be set before the tween first starts: Start and Step call through this pointer without a
  // null check.
  records_[t.index_].transformKind = &kind;
  return t;
}

Sequence TweenSystem::CreateSequence() {
  Tween t = Create(Kind::Sequence, nullptr, 0);
  return Sequence(t.system_, t.index_, t.generation_);
}

// The pointer holds only until the pool grows, so it must not be kept across callbacks or Create.
// Completed tweens are still found; dead and free ones are not.
Record* TweenSystem::Get(const Tween& tween) {
  if (tween.index_ >= records_.size()) return nullptr;
  Record& r = records_[tween.index_];
  if (r.generation != tween.generation_ || r.phase == Phase::Free || r.phase == Phase::Dead)
    return nullptr;
  return &r;
}

const Record* TweenSystem::Get(const Tween& tween) const {
  return const_cast<TweenSystem*>(this)->Get(tween);
}

// The handle must be live, since nothing is checked here. Setting hasCold takes the tween off the
// fast path in Step and tells Release to clear the cold half, so call this only when something is
// to be stored.
Cold& TweenSystem::ColdOf(const Tween& tween) {
  records_[tween.index_].hasCold = true;
  return cold_[tween.index_];
}

// ---------------------------------------------------------------------------------
// Callbacks and errors

std::string TweenSystem::Who(uint32_t index) const {
  // Resolving an absent or destroyed target gives null, both casts then give null too, and the
  // generic name is used.
  Object* o = Object::Resolve(records_[index].target);
  if (auto* so = dynamic_cast<SceneObject*>(o)) return so->name();
  if (auto* c = dynamic_cast<Component*>(o)) return c->name();
  return "tween";
}

void TweenSystem::Report(uint32_t index, const char* operation, std::exception_ptr error) {
  ReportException(operation, Who(index), error);
}

// Runs one callback behind the error boundary. An exception is reported but does not end the
// tween: the callback is put back and can run again next time.
void TweenSystem::Fire(uint32_t index, CallbackField field, const char* operation) {
  if (!records_[index].hasCold) return;
  // The callback is moved out while it runs: it may kill its own tween or create others,
  // which can move or reset the pool's storage.
  std::function<void()> callback = std::move(cold_[index].*field);
  cold_[index].*field = nullptr;
  if (!callback) return;
  uint32_t generation = records_[index].generation;
  // While busy_ is above zero Compact does nothing, so a tween killed by its own callback keeps
  // its slot until the callback has returned.
  ++busy_;
  try {
    ErrorScope scope(operation, Who(index));
    callback();
  } catch (...) {
    Report(index, operation, std::current_exception());
  }
  --busy_;
  // Put back only if the tween survived and the callback did not install a successor for itself,
  // which would otherwise be overwritten.
  if (Alive(index, generation) && !(cold_[index].*field)) cold_[index].*field = std::move(callback);
}

// ---------------------------------------------------------------------------------
// The frame step

void TweenSystem::Step(FramePhase phase) {
  if (phase != FramePhase::Tweens) return;
  const float scaled = runtime_.time().deltaTime;
  const float unscaled = runtime_.time().unscaledDeltaTime;
  ++busy_;
  // Tweens created during the pass wait for the next frame.
  const size_t n = active_.size();
  for (size_t k = 0; k < n; ++k) {
    // Copied, not referenced: a callback that creates tweens can reallocate active_ during the
    // loop.
    const Entry e = active_[k];
    Record& r = records_[e.index];
    if (r.generation != e.generation || r.nested || r.phase == Phase::Dead) {
      stale_ = true;
      continue;
    }
    // Both stay listed: a paused tween can resume, and a completed one with auto-kill off waits to
    // be killed.
    if (r.paused || r.phase == Phase::Complete) continue;
    const double step = r.ignoreTimeScale ? unscaled : scaled;
    // The common case inline: a plain transform tween in the middle of its only round.
    if (r.phase == Phase::Playing && !r.hasCold && !r.link && r.loops == 1 &&
        r.kind == Kind::Transform) {
      const double time = r.elapsed + step;
      // Only a strictly advancing step that stays short of the end qualifies. A zero step, the
      // last step or a missing object falls through to Advance with elapsed untouched, so the step
      // is not counted twice.
      if (step > 0 && time + kSlack < r.duration) {
        Transform* t = TransformOf(r.subject);
        // When target and subject are the same object, TransformOf has already shown that it
        // exists. Only a different target needs its own lookup.
        if (t && (r.target == r.subject || !r.target || Object::Resolve(r.target))) {
          r.elapsed = time;
          const float u = static_cast<float>(time) * r.inverse;
          const float eased = FastEase(r, u);
          r.transformKind->apply(r, *t, eased);
          continue;
        }
      }
    }
    Advance(e.index, step);
  }
  --busy_;
  Compact();
}

// Every path that raises busy_ ends by lowering it and calling this or leaving it to an outer
// caller, so the outermost one cleans up. Kill also calls it, which means that outside a pass a
// killed slot is free again as soon as Kill returns.
void TweenSystem::Compact() {
  if (busy_ > 0) return;
  for (uint32_t i : released_) Release(i);
  released_.clear();
  if (!stale_) return;
  std::erase_if(active_, [this](const Entry& e) {
    const Record& r = records_[e.index];
    return r.generation != e.generation || r.nested || r.phase == Phase::Dead ||
           r.phase == Phase::Free;
  });
  stale_ = false;
}

// A sequence keeps its whole length in duration. Other tweens multiply: 0.5 seconds with 3 loops
// gives 1.5. An endless tween gives infinity, which Advance never reaches.
double TweenSystem::TotalOf(const Record& r) const {
  if (r.kind == Kind::Sequence) return r.duration;
  return r.loops < 0 ? INFINITY : double{r.duration} * std::max(1, r.loops);
}

// Goes down into nested tweens as well, since their callbacks may belong to the same lost owner.
// With the curve cleared, Eased falls back to the built-in ease.
void TweenSystem::DropCalls(uint32_t index) {
  if (!records_[index].hasCold) return;
  Cold& cold = cold_[index];
  cold.onPlay = cold.onUpdate = cold.onComplete = cold.onKill = nullptr;
  cold.getter = nullptr;
  cold.setter = nullptr;
  cold.curve = nullptr;
  for (auto& item : cold.items) {
    item.callback = nullptr;
    if (!item.isCallback && Alive(item.index, item.generation)) DropCalls(item.index);
  }
}

// Called at the start of Advance, before the target check, so that a tween linked to a lost owner
// can still be completed if its behaviour asks for that.
bool TweenSystem::CheckLink(uint32_t index) {
  const Record& r = records_[index];
  if (!r.link) return true;
  const LinkBehaviour b = r.linkBehaviour;
  const bool complete = b == LinkBehaviour::CompleteOnDestroy || b == LinkBehaviour::CompleteOnDisable;
  Object* owner = Object::Resolve(r.link);
  if (owner) {
    // These two behaviours react to destruction only, so an owner that still exists is enough to
    // go on.
    if (b == LinkBehaviour::KillOnDestroy || b == LinkBehaviour::CompleteOnDestroy) return true;
    bool disabled = false;
    if (auto* c = dynamic_cast<Component*>(owner)) {
      // A component that has not been created yet does not count as disabled; otherwise a tween
      // linked early would end before its owner ever ran.
      disabled = c->wasCreated() && !c->isActiveAndEnabled();
    } else if (auto* so = dynamic_cast<SceneObject*>(owner)) {
      disabled = !so->activeInHierarchy();
    }
    if (!disabled) return true;
    const Tween handle(serial_, index, r.generation);
    if (r.nested) {
      // Inside a sequence: end it the way the sequence ends its contents.
      if (complete) SetTime(index, TotalOf(r));
      // KillTween refuses nested tweens, hence the direct Kill. The check comes first because
      // writing the final value may itself have ended the tween.
      if (Alive(index, handle.generation_)) Kill(index, true);
    } else {
      KillTween(handle, complete);
    }
    return false;
  }
  // The owner is gone: nothing of it may be called.
  const uint32_t generation = r.generation;
  DropCalls(index);
  if (complete) {
    ++busy_;
    // A tween still in its delay has no start value yet, so it must be started before a final
    // value can be worked out.
    if (!records_[index].started) {
      records_[index].phase = Phase::Playing;
      Start(index);
    }
    if (Alive(index, generation)) {
      const Record& rr = records_[index];
      // A tween that repeats for ever ends after the round it is in.
      SetTime(index, rr.loops < 0 ? double{rr.duration} : TotalOf(rr));
    }
    --busy_;
  }
  if (Alive(index, generation)) Kill(index, false);
  return false;
}

// One full step of a tween: link, target, delay, value, OnUpdate, then completion. User code may
// run at several of these points, so Alive is asked again after each before the record is touched.
void TweenSystem::Advance(uint32_t index, double step) {
  if (!CheckLink(index)) return;
  Record* r = &records_[index];
  const uint32_t generation = r->generation;
  if ((r->target && !Object::Resolve(r->target)) || (r->subject && !Object::Resolve(r->subject))) {
    Kill(index, false);  // the target is gone: nothing of it may be touched
    return;
  }
  if (r->phase == Phase::Waiting) {
    r->waited += step;
    // The slack keeps rounding in the summed steps from costing an extra frame.
    if (r->waited + kSlack < r->delay) return;
    // Time beyond the delay is played at once. With a delay of 0.5, 0.49 waited and a step of
    // 0.02, the tween starts 0.01 seconds in. The lower bound of 0 covers a delay ended by the
    // slack alone.
    step = std::max(0.0, r->waited - r->delay);
    r->phase = Phase::Playing;
    if (!Start(index)) return;
    r = &records_[index];
    // OnPlay may have killed or completed the tween, and completing it has already written the end
    // value.
    if (!Alive(index, generation) || r->phase != Phase::Playing) return;
  } else if (step <= 0 && r->duration > 0) {
    return;  // time stands still: leave the value to whoever else writes it
  }
  const double total = TotalOf(*r);
  double time = r->elapsed + step;
  // Clamping to the total makes the last write land exactly on the end value however far the frame
  // overshot.
  const bool done = time + kSlack >= total;
  if (done) time = total;
  SetTime(index, time);
  if (!Alive(index, generation)) return;
  if (records_[index].hasCold) {
    Fire(index, &Cold::onUpdate, "OnUpdate");
    if (!Alive(index, generation)) return;
  }
  if (done) Finish(index);
}

// Runs once the delay is over or when a tween is completed early. Callers set the phase to Playing
// first, and must stop using the tween when this returns false.
bool TweenSystem::Start(uint32_t index) {
  const uint32_t generation = records_[index].generation;
  Record& r = records_[index];
  r.started = true;
  Transform* t = nullptr;
  if (r.kind == Kind::Transform) {
    t = TransformOf(r.subject);
    if (!t) {
      Kill(index, false);
      return false;
    }
  }
  float distance = 0;
  switch (r.kind) {
    case Kind::Float: {
      float from = 0;
      bool ok = true;
      // Moved out for the call, as in Fire: the getter may create tweens, and growing the pool
      // would move the function while it runs.
      std::function<float()> getter = std::move(cold_[index].getter);
      ++busy_;
      try {
        from = getter ? getter() : 0.0f;
      } catch (...) {
        ok = false;
        Report(index, "a tween getter", std::current_exception());
      }
      --busy_;
      if (!Alive(index, generation)) return false;
      cold_[index].getter = std::move(getter);
      // Without a start value there is nothing to animate from, so the tween ends without OnKill.
      if (!ok) {
        Kill(index, false);
        return false;
      }
      Record& rf = records_[index];
      rf.from.x = from;
      // A relative end becomes absolute here: starting at 2 with an end of 3 gives 5, and a
      // distance of 3.
      if (rf.relative) rf.to.x += from;
      distance = std::abs(rf.to.x - from);
      break;
    }
    case Kind::Transform:
      distance = r.transformKind->start(r, *t);
      break;
    case Kind::Sequence:
      break;
  }
  Record& rs = records_[index];
  if (rs.speedBased && rs.kind != Kind::Sequence &&
      (rs.kind != Kind::Transform || rs.transformKind->speedBased)) {
    // Until now duration held a speed. A distance of 10 at speed 5 becomes 2 seconds; a speed of 0
    // makes the tween instant. Clearing the flag stops a second conversion.
    float speed = rs.duration;
    rs.duration = speed > 0 ? distance / speed : 0;
    rs.speedBased = false;
  }
  rs.inverse = rs.duration > 0 ? 1 / rs.duration : 0;
  // Fired last, so that OnPlay sees captured values and a duration in seconds.
  Fire(index, &Cold::onPlay, "OnPlay");
  return Alive(index, generation);
}

float TweenSystem::Eased(const Record& r, uint32_t index, float u) {
  if (!r.hasCold || !cold_[index].curve) return FastEase(r, u);
  if (r.hasCold && cold_[index].curve) {
    // If the curve throws, this call falls back to linear progress. The curve is then dropped, so
    // the error is reported once and not every frame.
    float v = u;
    try {
      v = cold_[index].curve(u);
    } catch (...) {
      Report(index, "a custom ease", std::current_exception());
      cold_[index].curve = nullptr;
    }
    return v;
  }
  return FastEase(r, u);
}

// Writes the value for an absolute time, without firing OnUpdate or OnComplete for a single tween;
// that is left to the callers. An instant tween skips the division and goes straight to its end, u
// = 1.
void TweenSystem::SetTime(uint32_t index, double time) {
  Record& r = records_[index];
  r.elapsed = time;
  if (r.kind == Kind::Sequence) {
    AdvanceSequence(index, time);
    return;
  }
  float u = 1;
  if (r.duration > 0 && r.loops == 1) {
    u = time >= r.duration ? 1.0f : static_cast<float>(time / r.duration);
  } else if (r.duration > 0) {
    const double total = TotalOf(r);
    // With a duration of 2 and 3 loops, time 5 is round 2 with 1 second played, so u is 0.5.
    double round = std::floor(time / r.duration);
    double local = time - round * r.duration;
    // At the very end the floor would give a round too many: time 6 would be round 3 at 0 and jump
    // back to the start. This pins it to round 2, fully played.
    if (time >= total) {
      round = std::max(1, r.loops) - 1;
      local = r.duration;
    }
    u = static_cast<float>(local / r.duration);
    // Odd rounds run backwards: with a duration of 2, time 2.5 is round 1 at 0.25, turned into
    // 0.75. Easing comes after the flip, so the way back retraces the same curve.
    if (r.loopType == LoopType::Yoyo && static_cast<int64_t>(round) % 2 == 1) u = 1 - u;
  } else if (r.loopType == LoopType::Yoyo && r.loops > 0 && r.loops % 2 == 0) {
    u = 0;
  }
  Apply(index, Eased(r, index, u));
}

// The phase changes before OnComplete, so completing the tween again from inside the callback does
// nothing. autoKill is read afterwards, so the callback can still change it.
void TweenSystem::Finish(uint32_t index) {
  const uint32_t generation = records_[index].generation;
  records_[index].phase = Phase::Complete;
  Fire(index, &Cold::onComplete, "OnComplete");
  if (Alive(index, generation) && records_[index].phase == Phase::Complete &&
      records_[index].autoKill)
    Kill(index, true);
}

// Phase and generation change before any callback runs, which makes a second Kill from OnKill
// harmless and leaves old handles unmatched.
void TweenSystem::Kill(uint32_t index, bool fireOnKill) {
  Record& r = records_[index];
  if (r.phase == Phase::Free || r.phase == Phase::Dead) return;
  // Handles read inactive from here on; the slot returns to the pool after the pass.
  r.phase = Phase::Dead;
  // On overflow 0 is skipped, so a slot never carries generation 0.
  if (++r.generation == 0) r.generation = 1;
  if (!r.nested) stale_ = true;
  if (r.kind == Kind::Sequence) {
    // Contents end together with their sequence, without their own OnKill.
    for (const auto& item : cold_[index].items)
      if (!item.isCallback && Alive(item.index, item.generation)) Kill(item.index, false);
  }
  if (fireOnKill && records_[index].hasCold && cold_[index].onKill) {
    std::function<void()> callback = std::move(cold_[index].onKill);
    cold_[index].onKill = nullptr;
    ++busy_;
    try {
      callback();
    } catch (...) {
      Report(index, "OnKill", std::current_exception());
    }
    --busy_;
  }
  // Queued only after OnKill, so the slot cannot be handed to a new tween while its record is
  // still needed for the error report.
  released_.push_back(index);
  Compact();
}

void TweenSystem::Release(uint32_t index) {
  Record& r = records_[index];
  // Guards against putting one slot on the free list twice, which would give two tweens the same
  // record.
  if (r.phase != Phase::Dead) return;
  if (r.hasCold) cold_[index] = Cold{};
  r.phase = Phase::Free;
  r.hasCold = false;
  free_.push_back(index);
}

// ---------------------------------------------------------------------------------
// Control through handles

void TweenSystem::CompleteTween(const Tween& tween) {
  Record* r = Get(tween);
  if (!r) return;
  if (r->nested) {
    Log::Error("Failed to complete a tween: it belongs to a sequence; complete the sequence.");
    return;
  }
  if (r->phase == Phase::Complete) return;
  const uint32_t index = tween.index_, generation = r->generation;
  ++busy_;
  // Completing during the delay skips the rest of it, but the start value must still be captured
  // and OnPlay still fires.
  if (!r->started) {
    r->phase = Phase::Playing;
    if (!Start(index)) {
      --busy_;
      Compact();
      return;
    }
  }
  if (Alive(index, generation)) {
    Record& rr = records_[index];
    // A tween that repeats for ever ends after the round it is in.
    double total = rr.loops < 0 ? double{rr.duration} : TotalOf(rr);
    // With one round, SetTime reads the time of one duration as the end, u = 1. Left endless, it
    // would count as the beginning of the next round.
    if (rr.loops < 0) rr.loops = 1;
    SetTime(index, total);
  }
  if (Alive(index, generation)) Finish(index);
  --busy_;
  Compact();
}

void TweenSystem::KillTween(const Tween& tween, bool complete) {
  Record* r = Get(tween);
  if (!r) return;
  if (r->nested) {
    Log::Error("Failed to kill a tween: it belongs to a sequence; kill the sequence.");
    return;
  }
  if (complete) {
    // Lets Finish do the killing, so OnComplete is followed by OnKill. The Get below then finds
    // nothing, and OnKill is not fired twice. A tween that was already complete is still caught
    // there.
    r->autoKill = true;
    CompleteTween(tween);
  }
  if (Get(tween)) Kill(tween.index_, true);
}

void TweenSystem::SetPaused(const Tween& tween, bool paused) {
  Record* r = Get(tween);
  if (!r || r->paused == paused) return;
  r->paused = paused;
  // Resuming fires OnPlay again, but not during the delay, since Start will fire it then.
  if (!paused && r->started && r->phase == Phase::Playing) {
    ++busy_;
    Fire(tween.index_, &Cold::onPlay, "OnPlay");
    --busy_;
    Compact();
  }
}

void TweenSystem::SetLoops(const Tween& tween, int loops, LoopType type) {
  Record* r = Get(tween);
  if (!r) return;
  if (r->kind == Kind::Sequence) {
    Log::Error("Failed to set loops on a sequence: only single tweens loop.");
    return;
  }
  if (loops == 0 || loops < -1) {
    Log::Error("Failed to set loops to " + std::to_string(loops) +
               ": use a positive count, or -1 to repeat for ever.");
    return;
  }
  // An endless tween has an infinite total, which a sequence of finite length could not hold.
  if (r->nested && loops < 0) {
    Log::Error("Failed to set loops on a tween of a sequence: it cannot repeat for ever.");
    return;
  }
  r->loops = loops;
  r->loopType = type;
}

template <typename Act>
int TweenSystem::ForEachTweenOf(const Object& target, bool skipComplete, Act act) {
  int count = 0;
  const ObjectHandle h = target.handle();
  // A null handle would equal the target of every tween that has none.
  if (!h) return 0;
  ++busy_;  // entries must stay put while they are walked
  // Fixed up front, so tweens created by callbacks during the walk are not visited.
  const size_t n = active_.size();
  for (size_t k = 0; k < n && k < active_.size(); ++k) {
    Entry e = active_[k];
    Record& r = records_[e.index];
    if (r.generation != e.generation || r.nested || r.phase == Phase::Dead || !(r.target == h) ||
        (skipComplete && r.phase == Phase::Complete))
      continue;
    act(Tween(serial_, e.index, e.generation));
    ++count;
  }
  --busy_;
  Compact();
  return count;
}

// Includes completed tweens kept alive with auto-kill off, which Complete below passes over and
// does not count.
int TweenSystem::Kill(const Object& target, bool complete) {
  return ForEachTweenOf(target, false, [&](const Tween& t) { KillTween(t, complete); });
}

int TweenSystem::Complete(const Object& target) {
  return ForEachTweenOf(target, true, [&](const Tween& t) { CompleteTween(t); });
}

// A paused or delayed tween counts as tweening; a completed one does not.
bool TweenSystem::IsTweening(const Object& target) const {
  const ObjectHandle h = target.handle();
  if (!h) return false;
  for (const Entry& e : active_) {
    const Record& r = records_[e.index];
    if (r.generation == e.generation && !r.nested && r.target == h &&
        (r.phase == Phase::Waiting || r.phase == Phase::Playing))
      return true;
  }
  return false;
}

// Tweens started by OnComplete or OnKill during the walk survive it, so the pool may not be empty
// afterwards.
int TweenSystem::KillAll(bool complete) {
  int count = 0;
  ++busy_;  // entries must stay put while they are walked
  const size_t n = active_.size();
  for (size_t k = 0; k < n && k < active_.size(); ++k) {
    Entry e = active_[k];
    Record& r = records_[e.index];
    if (r.generation != e.generation || r.nested || r.phase == Phase::Dead) continue;
    KillTween(Tween(serial_, e.index, e.generation), complete);
    ++count;
  }
  --busy_;
  Compact();
  return count;
}

// ---------------------------------------------------------------------------------
// Free functions

int KillTweens(const Object& target, bool complete) {
  // Asking for the system must not create it: without a runtime or a system there is nothing to
  // kill, and the count is 0.
  Runtime* runtime = Runtime::TryCurrent();
  TweenSystem* system = runtime ? TweenSystem::Find(*runtime) : nullptr;
  return system ? system->Kill(target, complete) : 0;
}

int KillTweens(const Transform& target, bool complete) {
  return KillTweens(target.sceneObject(), complete);
}

int CompleteTweens(const Transform& target) {
  Runtime* runtime = Runtime::TryCurrent();
  TweenSystem* system = runtime ? TweenSystem::Find(*runtime) : nullptr;
  return system ? system->Complete(target.sceneObject()) : 0;
}

bool IsTweening(const Transform& target) {
  Runtime* runtime = Runtime::TryCurrent();
  TweenSystem* system = runtime ? TweenSystem::Find(*runtime) : nullptr;
  return system && system->IsTweening(target.sceneObject());
}

}  // namespace Platform
