// EventSubscription<TEvent>: a component member that listens to EventBus<TEvent> with one
// of the component's methods exactly while the component is enabled — added just before
// its OnEnable, removed just after its OnDisable, so there is nothing to forget:
//
//   class ScoreBoard : public Platform::Component {
//     void OnGatePassed(Platform::Object* sender, const GatePassedEvent& e);
//     EventBus::EventSubscription<GatePassedEvent, &ScoreBoard::OnGatePassed> gatePassed_{this};
//   };
//
// The method named in the type (declared above the member, since the type names it) is
// called directly; `EventSubscription<GatePassedEvent>
// gatePassed_{this, &ScoreBoard::OnGatePassed}` does the same through a member pointer, at
// the cost of one more indirect call per emission.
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

template <class TEvent, auto Method = nullptr>
class EventSubscription final : public Platform::EnableScoped {
  static constexpr bool kBound = !std::is_null_pointer_v<decltype(Method)>;

 public:
  template <class C, class B>
  requires(!kBound) &&
      std::is_base_of_v<Platform::Component, C>&& std::is_base_of_v<B, C> EventSubscription(
          C* owner, void (B::*method)(Platform::Object* sender, const TEvent& e))
      : EnableScoped(owner),
  rebind_(&Rebind<C, decltype(method)>), listener_(owner, method) {}
  template <class C, class B>
  requires(!kBound) &&
      std::is_base_of_v<Platform::Component, C>&& std::is_base_of_v<B, C> EventSubscription(
          C* owner, void (B::*method)(Platform::Object* sender, const TEvent& e) const)
      : EnableScoped(owner),
  rebind_(&Rebind<C, decltype(method)>), listener_(owner, method) {}
  template <class C>
  requires kBound && std::is_base_of_v<Platform::Component, C>
  explicit EventSubscription(C* owner)
      : EnableScoped(owner),
        rebind_(&RebindBound<C>),
        listener_(EventListener<TEvent>::template Of<Method>(owner)) {}
  EventSubscription(const EventSubscription& other)
      : EnableScoped(other), rebind_(other.rebind_), listener_(rebind_(owner(), other.listener_)) {}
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
  // The listener of `from`'s method on another owner of the same class.
  using RebindFunction = EventListener<TEvent> (*)(Platform::Component& owner,
                                                   const EventListener<TEvent>& from);

  template <class C, class M>
  static EventListener<TEvent> Rebind(Platform::Component& owner,
                                      const EventListener<TEvent>& from) {
    M method;
    std::memcpy(static_cast<void*>(&method), from.core().method.words, sizeof(M));
    return EventListener<TEvent>(static_cast<C*>(&owner), method);
  }
  template <class C>
  static EventListener<TEvent> RebindBound(Platform::Component& owner,
                                           const EventListener<TEvent>&) {
    return EventListener<TEvent>::template Of<Method>(static_cast<C*>(&owner));
  }

  RebindFunction rebind_;
  EventListener<TEvent> listener_;
};

}  // namespace Talvo::Hestor::Common::EventBus
