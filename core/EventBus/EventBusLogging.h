// The event buses' logging switches as the bus template reads them: kept apart from the
// config module so that every file emitting or listening does not compile the module
// machinery behind it.
#pragma once

#include "platform/engine/Ref.h"

namespace Talvo::Hestor::Common::EventBus {

class EventBusConfigModule;

struct EventBusLogging {
  bool emit = false;
  bool arguments = false;
  bool addListener = false;
  bool removeListener = false;
};

// The config module's instance; throws its missing-instance exception before the
// bootstrap has made one.
EventBusConfigModule& EventBusConfig();
// The switches of that instance (so it throws the same way).
EventBusLogging ReadEventBusLogging();

namespace detail {
// What the last ReadEventBusLogging found: the registration, the handle of the module it
// named and that module's switches. Valid while the registration still holds that handle
// and the handle's slot is still of that generation (the object table only grows, so the
// slot is there).
//
// Before the first read it names a registration that is always empty and a handle no
// object ever has (slot 0 stays unused), so the check fails without a test of its own.
inline constinit const Platform::Ref<EventBusConfigModule> gNoEventBusConfig;
struct EventBusConfigView {
  const Platform::Ref<EventBusConfigModule>* registration = &gNoEventBusConfig;
  Platform::ObjectHandle module{0, 1};
  const EventBusLogging* switches = nullptr;
};
inline constinit EventBusConfigView gEventBusConfigView;
}  // namespace detail

// ReadEventBusLogging without the call while the module found last is still the
// registered one: a registration reset or a destroyed module takes the call again (and
// its exception).
inline EventBusLogging ReadEventBusLoggingInline() {
  const detail::EventBusConfigView& view = detail::gEventBusConfigView;
  if (view.registration->handle() == view.module &&
      Platform::detail::gObjectSlots.data[view.module.index].generation == view.module.generation)
      [[likely]]
    return *view.switches;
  return ReadEventBusLogging();
}

}  // namespace Talvo::Hestor::Common::EventBus
