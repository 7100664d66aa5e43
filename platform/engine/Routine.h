// Routines: C++20 coroutines hosted by a component and resumed by the frame loop.
//
//   Routine Spawner::SpawnBullets() {
//     for (auto& point : points) { Spawn(point); co_await WaitForSeconds{0.01f}; }
//   }
//   StartRoutine(SpawnBullets());
//
// A routine runs its first step inside StartRoutine, then resumes when what it awaits
// is ready, never in the same frame it suspended in (end of frame excepted). It stops
// when its host is destroyed or its scene object deactivated, or by handle.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/engine/coroutine.h"

namespace Platform {

class Component;

struct RoutineHandle {
  uint64_t id = 0;
  bool IsRunning() const;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { NextFrame, GameTime, RealTime, Until, EndOfFrame };
  Kind kind = Kind::NextFrame;
  double until = 0;
  std::function<bool()> predicate;
  uint64_t suspendedFrame = 0;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;
    Component* host = nullptr;
    uint64_t id = 0;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = co::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  explicit operator bool() const { return static_cast<bool>(handle_); }
  // Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine starts it on the same host and resumes when it has finished.
  struct Awaiter {
    Routine& child;
    RoutineHandle started;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() & { return Awaiter{*this, {}}; }
  Awaiter operator co_await() && { return Awaiter{*this, {}}; }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits `seconds` of game time (frozen while the time scale is 0).
struct WaitForSeconds {
  float seconds;
  detail::WaitAwaiter operator co_await() const;
};
// Waits `seconds` of real time, whatever the time scale.
struct WaitForSecondsRealtime {
  float seconds;
  detail::WaitAwaiter operator co_await() const;
};
// Resumes in the next frame's routine phase.
struct NextFrame {
  detail::WaitAwaiter operator co_await() const;
};
// Resumes in the end-of-frame phase of the current frame.
struct WaitForEndOfFrame {
  detail::WaitAwaiter operator co_await() const;
};
// Checks the predicate once per frame and resumes when it returns true.
struct WaitUntil {
  std::function<bool()> predicate;
  detail::WaitAwaiter operator co_await() const;
};
// Checks the predicate once per frame and resumes when it returns false.
struct WaitWhile {
  std::function<bool()> predicate;
  detail::WaitAwaiter operator co_await() const;
};

// Starts a routine on a host component; the host must be active in the hierarchy.
RoutineHandle StartRoutine(Component& host, Routine routine);
void StopRoutine(RoutineHandle handle);
void StopAllRoutines(Component& host);

}  // namespace Platform
