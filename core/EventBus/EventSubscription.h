// EventSubscription<TEvent>: a component member that listens to EventBus<TEvent> with one
// of the component's methods exactly while the component is enabled — added just before
// its OnEnable, removed just after its OnDisable, so there is nothing to forget:
//
//   class ScoreBoard : public Platform::Component {
//     void OnGatePassed(Platform::Object* sender, const GatePassedEvent& e);
//     EventBus::EventSubscription<GatePassedEvent> gatePassed_{this, &ScoreBoard::OnGatePassed};
//   };
//
// A copy of the component (Instantiate) listens with its own method call, when enabled.
// Components that must listen at other times still call AddListener / RemoveListener.
#pragma once

#include <cstring>
#include <type_traits>

#include "core/EventBus/EventBus.h"
#include "platform/engine/Component.h"
#include "platform/engine/EnableScoped.h"

namespace Talvo::Hestor::Common::EventBus {

template <class TEvent>
class EventSubscription final : public Platform::EnableScoped {
 public:
  template <class C, class B>
    requires std::is_base_of_v<Platform::Component, C> && std::is_base_of_v<B, C>
  EventSubscription(C* owner, void (B::*method)(Platform::Object* sender, const TEvent& e))
      : EnableScoped(owner), rebind_(&Rebind<C, decltype(method)>), listener_(owner, method) {
    Store(method);
  }
  template <class C, class B>
    requires std::is_base_of_v<Platform::Component, C> && std::is_base_of_v<B, C>
  EventSubscription(C* owner, void (B::*method)(Platform::Object* sender, const TEvent& e) const)
      : EnableScoped(owner), rebind_(&Rebind<C, decltype(method)>), listener_(owner, method) {
    Store(method);
  }
  EventSubscription(const EventSubscription& other)
      : EnableScoped(other),
        method_(other.method_),
        rebind_(other.rebind_),
        listener_(rebind_(owner(), method_)) {}
  EventSubscription& operator=(const EventSubscription&) { return *this; }
  ~EventSubscription() override {
    if (!isOn()) return;
    MarkOff();
    try {
      EventBus<TEvent>::RemoveListener(listener_);
    } catch (...) {
      // The bus is already gone (shutdown); there is nothing left to remove from.
    }
  }

  const EventListener<TEvent>& listener() const { return listener_; }

 protected:
  void SwitchOn() override { EventBus<TEvent>::AddListener(listener_); }
  void SwitchOff() override { EventBus<TEvent>::RemoveListener(listener_); }

 private:
  struct alignas(alignof(void (Platform::Object::*)())) MethodBytes {
    unsigned char bytes[2 * sizeof(void(Platform::Object::*)())] = {};
  };
  using RebindFunction = EventListener<TEvent> (*)(Platform::Component&, const MethodBytes&);

  template <class M>
  void Store(M method) {
    static_assert(sizeof(M) <= sizeof(MethodBytes), "Member function pointer too large");
    std::memcpy(method_.bytes, static_cast<const void*>(&method), sizeof(M));
  }
  template <class C, class M>
  static EventListener<TEvent> Rebind(Platform::Component& owner, const MethodBytes& bytes) {
    M method;
    std::memcpy(static_cast<void*>(&method), bytes.bytes, sizeof(M));
    return EventListener<TEvent>(static_cast<C*>(&owner), method);
  }

  MethodBytes method_;
  RebindFunction rebind_;
  EventListener<TEvent> listener_;
};

}  // namespace Talvo::Hestor::Common::EventBus
