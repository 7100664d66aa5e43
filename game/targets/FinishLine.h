// FinishLine: announces that the player crossed it; nothing else happens.
#pragma once

#include "core/EventBus/EventBus.h"
#include "game/events/FinishLineCrossedEvent.h"
#include "game/events/IInteractable.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"

namespace Talvo::Game {

// Translates an Interact call, such as the one PlayerCollisionHandler makes on contact, into a
// FinishLineCrossedEvent with itself as sender. It keeps no state, so each further call emits
// another event.
class FinishLine : public Platform::Component, public IInteractable {
  PLATFORM_TYPE_NAME(FinishLine)

 public:
  void Interact() override {
    Hestor::Common::EventBus::EventBus<FinishLineCrossedEvent>::Emit(this, FinishLineCrossedEvent{});
  }

  void Reflect(Platform::Visitor& v) override {
    Component::Reflect(v);
    v.Method("Interact", &FinishLine::Interact);
  }
};

}  // namespace Talvo::Game
