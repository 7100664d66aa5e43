// The list of every event bus used in this run, so that tests can empty them all at once
// (a run never clears a bus).
#pragma once

namespace Talvo::Hestor::Common::EventBus {

class EventBusResets {
 public:
  EventBusResets() = delete;

  // Called once per event type, the first time a listener is added to its bus.
  static void Add(void (*reset)());
  static void ResetAllForTests();
};

}  // namespace Talvo::Hestor::Common::EventBus
