// The event buses' logging switches as the bus template reads them: kept apart from the
// config module so that every file emitting or listening does not compile the module
// machinery behind it.
#pragma once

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

}  // namespace Talvo::Hestor::Common::EventBus
