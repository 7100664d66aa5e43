// EventListener<TEvent>: a method bound to a target object, called with the sender and
// the event. Two listeners are equal when they call the same method on the same target,
// so a listener built anew for unsubscribing finds the one stored when subscribing.
#pragma once

#include <cstring>
#include <type_traits>

#include "core/Utility/FormattedName.h"
#include "platform/engine/Object.h"

namespace Talvo::Hestor::Common::EventBus {

namespace detail {

// Member function pointers of every class fit here on the ABIs we build for; the
// static_assert of EventListener says so if one does not.
struct alignas(alignof(void (Platform::Object::*)())) MethodBytes {
  unsigned char bytes[sizeof(void(Platform::Object::*)())] = {};
};

using InvokeFn = void (*)(void* target, const MethodBytes& method, Platform::Object* sender,
                         const void* event);

// What a listener does, chosen per target class and method type.
struct ListenerOps {
  InvokeFn invoke;
  bool (*equal)(const MethodBytes& a, const MethodBytes& b);
};

// A listener without its event type: what a bus stores (EventBus.cpp works on these, so
// that the list handling is compiled once, not once per event type and file).
struct ListenerCore {
  void* target = nullptr;
  // ops->invoke, kept beside the target so that a call reads one line of the entry.
  InvokeFn invoke = nullptr;
  const ListenerOps* ops = nullptr;
  Platform::ObjectHandle handle;
  MethodBytes method;

  // False for a null target and for an engine object that has been destroyed (the bus
  // then skips the listener instead of calling into freed memory).
  bool IsTargetAlive() const {
    return target && (!handle || Platform::Object::Resolve(handle) != nullptr);
  }
  friend bool operator==(const ListenerCore& a, const ListenerCore& b) {
    return a.target == b.target && a.ops == b.ops && a.ops->equal(a.method, b.method);
  }
};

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
      : EventListener(target, static_cast<B*>(target), method, &kOps<B, decltype(method)>) {}
  template <class C, class B>
  requires std::is_base_of_v<B, C> EventListener(C* target,
                                                 void (B::*method)(Platform::Object* sender,
                                                                   const TEvent& e) const)
      : EventListener(target, static_cast<B*>(target), method, &kOps<B, decltype(method)>) {}

  void operator()(Platform::Object* sender, const TEvent& e) const {
    core_.invoke(core_.target, core_.method, sender, &e);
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

  template <class M>
  static M MethodOf(const MethodBytes& bytes) {
    M method;
    std::memcpy(static_cast<void*>(&method), bytes.bytes, sizeof(M));
    return method;
  }
  template <class C, class M>
  static constexpr detail::ListenerOps kOps = {
      [](void* target, const MethodBytes& method, Platform::Object* sender, const void* e) {
        (static_cast<C*>(target)->*MethodOf<M>(method))(sender, *static_cast<const TEvent*>(e));
      },
      [](const MethodBytes& a, const MethodBytes& b) { return MethodOf<M>(a) == MethodOf<M>(b); },
  };

  template <class C, class B, class M>
  EventListener(C* target, B* base, M method, const detail::ListenerOps* ops) {
    static_assert(sizeof(M) <= sizeof(MethodBytes), "Member function pointer too large");
    core_.target = base;
    core_.ops = ops;
    core_.invoke = ops->invoke;
    std::memcpy(core_.method.bytes, static_cast<const void*>(&method), sizeof(M));
    if constexpr (std::is_base_of_v<Platform::Object, C>) {
      if (target) core_.handle = static_cast<const Platform::Object*>(target)->handle();
    }
  }

  detail::ListenerCore core_;
};

}  // namespace Talvo::Hestor::Common::EventBus
