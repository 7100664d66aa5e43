// EventListener<TEvent>: a method bound to a target object, called with the sender and
// the event. Two listeners are equal when they call the same method on the same target,
// so a listener built anew for unsubscribing finds the one stored when subscribing.
//
// Two ways to build one, equal to each other for the same target and method:
//   EventListener<GatePassedEvent>{this, &ScoreBoard::OnGatePassed}
//   EventListener<GatePassedEvent>::Of<&ScoreBoard::OnGatePassed>(this)
// The second names the method at compile time, so a call goes straight to it; the first
// calls through the member pointer it holds (one more indirect call per listener).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "core/Utility/FormattedName.h"
#include "platform/engine/Object.h"

namespace Talvo::Hestor::Common::EventBus {

namespace detail {

// Member function pointers of every class fit here on the ABIs we build for (two words:
// the code address or vtable offset, then the adjustment of `this`); the static_assert of
// EventListener says so if one does not. Words, so that copies and comparisons read the
// two halves as they were written.
struct MethodBytes {
  uintptr_t words[2] = {};
  friend bool operator==(const MethodBytes&, const MethodBytes&) = default;
};

struct ListenerCore;
struct StoredListener;
// Calls one listener: checks that its target still exists where the target is an engine
// object, then calls the method. Reads the listener before the call only.
using InvokeFn = void (*)(const ListenerCore& entry, Platform::Object* sender, const void* event);
// Calls a run of stored listeners with the same run function (the same method, called
// straight): the one at index of a bus's list, then, going down, each entry before it as
// long as it still has this run function, and returns the index of the last one called.
// The list starts with an entry whose run function is null, which ends every run.
// The list is read anew after every call: a call may add to it (moving it) or remove
// entries, which become holes with another run function and so end the run. A listener's
// exception is logged and the run goes on.
using RunFn = ptrdiff_t (*)(const std::vector<StoredListener>& list, ptrdiff_t index,
                            Platform::Object* sender, const void* event) noexcept;

// Logs the exception being handled as an error by its message; a failure to log it is
// dropped, so a walk goes on.
void LogListenerFailure() noexcept;

// The equality of one method type (the class the method is declared in and its
// signature); two listeners' methods are compared only when their types are the same.
struct ListenerOps {
  bool (*equal)(const MethodBytes& a, const MethodBytes& b);
};

// A listener without its event type: what a bus stores (EventBus.cpp works on these, so
// that the list handling is compiled once, not once per event type and file). The call
// reads the first three members, which lie together.
struct ListenerCore {
  InvokeFn invoke = nullptr;
  void* target = nullptr;
  Platform::ObjectHandle handle;
  const ListenerOps* ops = nullptr;
  MethodBytes method;
  // What a walk calls in place of invoke where the entry before has the same run.
  RunFn run = nullptr;

  // False for a null target and for an engine object that has been destroyed (the bus
  // then skips the listener instead of calling into freed memory).
  bool IsTargetAlive() const {
    return target && (!handle || Platform::Object::Resolve(handle) != nullptr);
  }
  // Member pointers with the same bytes are equal; the method type's own comparison
  // decides the rest.
  friend bool operator==(const ListenerCore& a, const ListenerCore& b) {
    return a.target == b.target && a.ops == b.ops &&
           (a.method == b.method || a.ops->equal(a.method, b.method));
  }
};

// One entry of a bus's list, a cache line; the members a call reads come first.
struct alignas(64) StoredListener {
  ListenerCore listener;
  // The next entry equal to this one, or -1.
  int32_t nextEqual = -1;
  bool removed = false;
};

// What a listener with a null target calls, and what a removed entry (a hole) runs:
// nothing.
inline void InvokeNothing(const ListenerCore&, Platform::Object*, const void*) {}
inline ptrdiff_t RunNothing(const std::vector<StoredListener>& list, ptrdiff_t index,
                            Platform::Object*, const void*) noexcept {
  while (list[static_cast<size_t>(index - 1)].listener.run == &RunNothing) --index;
  return index;
}

// The run of the listeners calling Call (see RunFn).
template <void (*Call)(const ListenerCore&, Platform::Object*, const void*)>
ptrdiff_t RunOf(const std::vector<StoredListener>& list, ptrdiff_t index,
                Platform::Object* sender, const void* event) noexcept {
  for (;;) {
    try {
      Call(list[static_cast<size_t>(index)].listener, sender, event);
    } catch (...) {
      LogListenerFailure();
    }
    if (list[static_cast<size_t>(index - 1)].listener.run != &RunOf<Call>) return index;
    --index;
  }
}

// The declaring class of a listener method of TEvent, or void when M is not one.
template <class TEvent, class M>
struct ListenerMethod {
  using Class = void;
};
template <class TEvent, class B>
struct ListenerMethod<TEvent, void (B::*)(Platform::Object*, const TEvent&)> {
  using Class = B;
};
template <class TEvent, class B>
struct ListenerMethod<TEvent, void (B::*)(Platform::Object*, const TEvent&) const> {
  using Class = const B;
};
template <class TEvent, auto Method>
using ListenerMethodClass = typename ListenerMethod<TEvent, decltype(Method)>::Class;

}  // namespace detail

// A small value (no heap, trivially copyable) so that the bus can copy it per call.
template <class TEvent>
class EventListener {
  PLATFORM_TYPE_NAME(EventListener)

 public:
  // The method may be declared in a base class of the target's class (B).
  template <class C, class B>
  requires std::is_base_of_v<B, C> EventListener(C* target,
                                                 void (B::*method)(Platform::Object* sender,
                                                                   const TEvent& e))
      : EventListener(target, static_cast<B*>(target), method,
                      &CallThrough<kChecksTarget<C>, B, decltype(method)>,
                      &detail::RunOf<&CallThrough<kChecksTarget<C>, B, decltype(method)>>) {}
  template <class C, class B>
  requires std::is_base_of_v<B, C> EventListener(C* target,
                                                 void (B::*method)(Platform::Object* sender,
                                                                   const TEvent& e) const)
      : EventListener(target, static_cast<B*>(target), method,
                      &CallThrough<kChecksTarget<C>, B, decltype(method)>,
                      &detail::RunOf<&CallThrough<kChecksTarget<C>, B, decltype(method)>>) {}

  // The listener calling Method (a member function pointer constant, `&Class::Method`) on
  // target: equal to EventListener{target, &Class::Method}.
  template <auto Method, class C>
  requires(!std::is_void_v<detail::ListenerMethodClass<TEvent, Method>> &&
           std::is_base_of_v<std::remove_const_t<detail::ListenerMethodClass<TEvent, Method>>,
                             C>) static EventListener Of(C* target) {
    using B = std::remove_const_t<detail::ListenerMethodClass<TEvent, Method>>;
    return EventListener(target, static_cast<B*>(target), Method,
                         &CallBound<kChecksTarget<C>, B, Method>,
                         &detail::RunOf<&CallBound<kChecksTarget<C>, B, Method>>);
  }

  void operator()(Platform::Object* sender, const TEvent& e) const {
    core_.invoke(core_, sender, &e);
  }

  // Whether the target exists: false for a null target and for an engine object that has
  // been destroyed (the bus then skips the listener instead of calling into freed memory).
  bool IsTargetAlive() const { return core_.IsTargetAlive(); }
  const void* target() const { return core_.target; }
  const detail::ListenerCore& core() const { return core_; }

  friend bool operator==(const EventListener& a, const EventListener& b) {
    return a.core_ == b.core_;
  }

 private:
  using MethodBytes = detail::MethodBytes;

  // Only an engine object's handle is kept (and checked before each call).
  template <class C>
  static constexpr bool kChecksTarget = std::is_base_of_v<Platform::Object, C>;

  template <class M>
  static M MethodOf(const MethodBytes& bytes) {
    M method;
    std::memcpy(static_cast<void*>(&method), bytes.words, sizeof(M));
    return method;
  }
  template <bool checksTarget>
  static bool Gone(const detail::ListenerCore& entry) {
    if constexpr (checksTarget)
      return entry.handle && Platform::Object::Resolve(entry.handle) == nullptr;
    return false;
  }
  template <bool checksTarget, class B, class M>
  static void CallThrough(const detail::ListenerCore& entry, Platform::Object* sender,
                          const void* e) {
    if (Gone<checksTarget>(entry)) return;
    (static_cast<B*>(entry.target)->*MethodOf<M>(entry.method))(sender,
                                                                *static_cast<const TEvent*>(e));
  }
  template <bool checksTarget, class B, auto Method>
  static void CallBound(const detail::ListenerCore& entry, Platform::Object* sender,
                        const void* e) {
    if (Gone<checksTarget>(entry)) return;
    (static_cast<B*>(entry.target)->*Method)(sender, *static_cast<const TEvent*>(e));
  }
  template <class M>
  static constexpr detail::ListenerOps kOps = {
      [](const MethodBytes& a, const MethodBytes& b) { return MethodOf<M>(a) == MethodOf<M>(b); },
  };

  template <class C, class B, class M>
  EventListener(C* target, B* base, M method, detail::InvokeFn invoke, detail::RunFn run) {
    static_assert(sizeof(M) <= sizeof(MethodBytes), "Member function pointer too large");
    core_.invoke = base ? invoke : &detail::InvokeNothing;
    core_.run = base ? run : &detail::RunNothing;
    core_.target = base;
    core_.ops = &kOps<M>;
    std::memcpy(core_.method.words, static_cast<const void*>(&method), sizeof(M));
    if constexpr (kChecksTarget<C>) {
      if (target) core_.handle = static_cast<const Platform::Object*>(target)->handle();
    }
  }

  detail::ListenerCore core_;
};

}  // namespace Talvo::Hestor::Common::EventBus
