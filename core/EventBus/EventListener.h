// EventListener<TEvent>: a method bound to a target object, called with the sender and
// the event. Two listeners are equal when they call the same method on the same target,
// so a listener built anew for unsubscribing finds the one stored when subscribing.
#pragma once

#include <cstring>
#include <type_traits>

#include "core/Utility/FormattedName.h"
#include "platform/engine/Object.h"

namespace Talvo::Hestor::Common::EventBus {

// A small value (no heap, trivially copyable) so that the bus can copy it per call.
template <class TEvent>
class EventListener {
  HESTOR_FORMATTED_NAME(EventListener)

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
    ops_->invoke(target_, method_, sender, e);
  }

  // Whether the target exists: false for a null target and for an engine object that has
  // been destroyed (the bus then skips the listener instead of calling into freed memory).
  bool IsTargetAlive() const {
    return target_ && (!handle_ || Platform::Object::Resolve(handle_) != nullptr);
  }
  const void* target() const { return target_; }

  friend bool operator==(const EventListener& a, const EventListener& b) {
    return a.target_ == b.target_ && a.ops_ == b.ops_ && a.ops_->equal(a.method_, b.method_);
  }

 private:
  // Member function pointers of every class fit here on the ABIs we build for; the
  // static_assert below says so if one does not.
  struct alignas(alignof(void (Platform::Object::*)())) MethodBytes {
    unsigned char bytes[sizeof(void(Platform::Object::*)())] = {};
  };
  struct Ops {
    void (*invoke)(void* target, const MethodBytes& method, Platform::Object* sender,
                   const TEvent& e);
    bool (*equal)(const MethodBytes& a, const MethodBytes& b);
  };

  template <class M>
  static M MethodOf(const MethodBytes& bytes) {
    M method;
    std::memcpy(static_cast<void*>(&method), bytes.bytes, sizeof(M));
    return method;
  }
  template <class C, class M>
  static constexpr Ops kOps = {
      [](void* target, const MethodBytes& method, Platform::Object* sender, const TEvent& e) {
        (static_cast<C*>(target)->*MethodOf<M>(method))(sender, e);
      },
      [](const MethodBytes& a, const MethodBytes& b) { return MethodOf<M>(a) == MethodOf<M>(b); },
  };

  template <class C, class B, class M>
  EventListener(C* target, B* base, M method, const Ops* ops) : target_(base), ops_(ops) {
    static_assert(sizeof(M) <= sizeof(MethodBytes), "Member function pointer too large");
    std::memcpy(method_.bytes, static_cast<const void*>(&method), sizeof(M));
    if constexpr (std::is_base_of_v<Platform::Object, C>) {
      if (target) handle_ = static_cast<const Platform::Object*>(target)->handle();
    }
  }

  void* target_;
  const Ops* ops_;
  Platform::ObjectHandle handle_;
  MethodBytes method_;
};

}  // namespace Talvo::Hestor::Common::EventBus
