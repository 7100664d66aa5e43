// Starting, resuming and stopping routines.
#include "platform/engine/RoutineScheduler.h"

#include <algorithm>

#include "platform/app/Log.h"
#include "platform/engine/Errors.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneObject.h"

namespace Platform {
namespace {
// Waits are given in float seconds; a microsecond of slack keeps float rounding from
// pushing a resume one frame late.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() { Clear(); }

// Takes ownership of the coroutine. On an early return the handle has id 0 and the parameter's
// destructor frees the frame unrun.
RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
  if (!routine) return {};
  if (!IsAlive(&host) || host.destroying_ || !host.owner_ ||
      !host.sceneObject().activeInHierarchy()) {
    Log::Error("Failed to start a routine on '" + host.name() +
               "': its scene object is inactive or destroyed.");
    return {};
  }
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->handle = routine.Release();
  entry->host = &host;
  entry->hostRef = Ref<Component>(host);
  entry->handle.promise().host = &host;
  entry->handle.promise().id = entry->id;
  // Entries are heap allocated, so this reference survives growth of entries_ when the first step
  // starts further routines.
  Entry& e = *entry;
  byId_[e.id] = &e;
  entries_.push_back(std::move(entry));
  ++host.routineCount_;
  // The first step runs inside the call that starts the routine.
  RoutineHandle handle{e.id};
  // The handle was copied out beforehand because a routine that finishes here can be compacted
  // away, leaving e dangling. The caller then holds a handle that reads as not running.
  Step(e);
  return handle;
}

void RoutineScheduler::Step(Entry& e) {
  e.running = true;
  // While walking_ is above zero, Compact does nothing, so calls made from the routine's body
  // cannot free this entry or shift the list under an outer loop.
  ++walking_;
  {
    ErrorScope scope("a routine", *e.host);
    e.handle.resume();
  }
  --walking_;
  e.running = false;
  // The promise is still readable after the last step because final_suspend suspends; Finish
  // destroys the frame.
  auto& promise = e.handle.promise();
  if (promise.error) {
    // The step may have destroyed its own host, so the name is read only if hostRef still
    // resolves.
    ReportException("a routine", e.hostRef ? e.host->name() : "destroyed object", promise.error);
    promise.error = nullptr;
    Finish(e);
    return;
  }
  if (e.handle.done() || e.stopRequested) Finish(e);
}

void RoutineScheduler::Finish(Entry& e) {
  // Only called while the routine is suspended (never from inside its own step).
  if (e.dead) return;
  e.dead = true;
  if (Component* host = e.hostRef.get(); host && host->routineCount_ > 0) --host->routineCount_;
  byId_.erase(e.id);
  // Destroying the frame runs destructors of the routine's locals. The entry is already dead and
  // out of byId_, so a Stop for this id from there finds nothing.
  if (e.handle) e.handle.destroy();
  e.handle = {};
  needsCompact_ = true;
  if (walking_ == 0) Compact();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  auto it = byId_.find(handle.id);
  if (it == byId_.end()) return;
  Entry& e = *it->second;
  if (e.running) {
    // A coroutine may be destroyed only while suspended, so a routine stopping itself is just
    // marked and Step finishes it.
    e.stopRequested = true;  // finished as soon as its step returns
  } else {
    Finish(e);
  }
}

void RoutineScheduler::StopAll(const Component& host) {
  // The per-host count spares hosts without routines a scan of the whole list.
  if (host.routineCount_ == 0) return;
  ++walking_;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (e.host != &host || e.dead) continue;
    if (e.running) {
      e.stopRequested = true;
    } else {
      Finish(e);
    }
  }
  --walking_;
  if (walking_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  auto it = byId_.find(handle.id);
  // A routine that stopped itself reads as not running at once, although its current step still
  // goes on.
  return it != byId_.end() && !it->second->stopRequested;
}

void RoutineScheduler::ResumeFrame(uint64_t frame, double gameTime, double realTime) {
  ++walking_;
  // Fixing the count leaves out routines started during this pass; they have already run their
  // first step inside Start.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.dead || e.running || !e.handle) continue;
    if (!e.hostRef || !e.host->sceneObject().activeInHierarchy()) {
      Finish(e);
      continue;
    }
    const RoutineWait& w = e.handle.promise().wait;
    // A routine suspended during Update of frame 10 is skipped by that frame's pass (10 >= 10) and
    // first considered in frame 11.
    if (w.suspendedFrame >= frame) continue;
    bool ready = false;
    switch (w.kind) {
      case RoutineWait::Kind::NextFrame: ready = true; break;
      // With until at 1.0, a clock at 0.9999995 is accepted, as the slack lifts it to 1.0000005.
      case RoutineWait::Kind::GameTime: ready = gameTime + kTimeTolerance >= w.until; break;
      case RoutineWait::Kind::RealTime: ready = realTime + kTimeTolerance >= w.until; break;
      case RoutineWait::Kind::EndOfFrame: ready = false; break;
      case RoutineWait::Kind::Until:
        try {
          ready = !w.predicate || w.predicate();
        } catch (...) {
          ReportException("a routine's condition", e.host->name(), std::current_exception());
          // A condition that throws ends its routine instead of being polled again next frame.
          Finish(e);
          continue;
        }
        break;
    }
    if (ready) Step(e);
  }
  --walking_;
  if (needsCompact_) Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
  ++walking_;
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.dead || e.running || !e.handle) continue;
    // The suspension frame is not compared here, so a wait begun earlier in this frame resumes
    // now. Each entry is visited once per pass, so awaiting the end of frame again lasts until the
    // next one.
    if (e.handle.promise().wait.kind != RoutineWait::Kind::EndOfFrame) continue;
    if (!e.hostRef || !e.host->sceneObject().activeInHierarchy()) {
      Finish(e);
      continue;
    }
    Step(e);
  }
  --walking_;
  if (needsCompact_) Compact();
}

void RoutineScheduler::Compact() {
  // Erasing waits until no loop or step is active, because those index entries_ or hold references
  // into it.
  if (!needsCompact_ || walking_ > 0) return;
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->dead; });
  needsCompact_ = false;
}

void RoutineScheduler::Clear() {
  for (auto& e : entries_) {
    if (e->handle && !e->running) e->handle.destroy();
    e->handle = {};
  }
  entries_.clear();
  byId_.clear();
}

}  // namespace Platform
