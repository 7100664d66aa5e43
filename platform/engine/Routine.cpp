// Routine objects, their awaitables and the free start/stop calls.
#include "platform/engine/Routine.h"

#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace Platform {

// Destroys the coroutine held so far before taking the other's. The exchange empties the source,
// so one Routine owns a frame at a time; self-assignment keeps it.
Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// Returning false resumes the parent at once: it has no host, or the child failed to start or
// ended in its first step. Otherwise the parent's wait becomes a poll on the child.
bool Routine::Awaiter::await_suspend(Handle parent) {
  Component* host = parent.promise().host;
  if (!host) return false;
  started = StartRoutine(*host, std::move(child));
  if (!started.IsRunning()) return false;  // finished in its first step: go on at once
  // The lambda captures this copied handle by value, so the poll depends on an id and not on the
  // awaiter or the child's frame.
  RoutineHandle child = started;
  parent.promise().wait = {RoutineWait::Kind::Until, 0, [child] { return !child.IsRunning(); },
                           Time::frameCount()};
  return true;
}

namespace detail {
void WaitAwaiter::await_suspend(Routine::Handle h) {
  // Stamped here for every wait, replacing the 0 given by the operators below; ResumeFrame
  // compares it with the current frame.
  wait.suspendedFrame = Time::frameCount();
  h.promise().wait = wait;
}
}  // namespace detail

detail::WaitAwaiter WaitForSeconds::operator co_await() const {
  return {{RoutineWait::Kind::GameTime, Time::timeAsDouble() + seconds, nullptr, 0}};
}

detail::WaitAwaiter WaitForSecondsRealtime::operator co_await() const {
  return {{RoutineWait::Kind::RealTime, Time::realtimeSinceStartupAsDouble() + seconds, nullptr, 0}};
}

detail::WaitAwaiter NextFrame::operator co_await() const {
  return {{RoutineWait::Kind::NextFrame, 0, nullptr, 0}};
}

detail::WaitAwaiter WaitForEndOfFrame::operator co_await() const {
  return {{RoutineWait::Kind::EndOfFrame, 0, nullptr, 0}};
}

detail::WaitAwaiter WaitUntil::operator co_await() const {
  return {{RoutineWait::Kind::Until, 0, predicate, 0}};
}

detail::WaitAwaiter WaitWhile::operator co_await() const {
  auto p = predicate;
  // Inverts the condition so that it can share the Until kind. An empty predicate counts as ready,
  // since calling an empty std::function would throw.
  return {{RoutineWait::Kind::Until, 0, [p] { return !p || !p(); }, 0}};
}

bool RoutineHandle::IsRunning() const {
  Runtime* rt = Runtime::TryCurrent();
  // Ids are handed out from 1, so 0 means no routine.
  return id != 0 && rt && rt->routines().IsRunning(*this);
}

RoutineHandle StartRoutine(Component& host, Routine routine) {
  return Runtime::Current().routines().Start(host, std::move(routine));
}

void StopRoutine(RoutineHandle handle) {
  if (Runtime* rt = Runtime::TryCurrent()) rt->routines().Stop(handle);
}

void StopAllRoutines(Component& host) {
  if (Runtime* rt = Runtime::TryCurrent()) rt->routines().StopAll(host);
}

}  // namespace Platform
