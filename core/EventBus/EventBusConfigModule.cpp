// The asset fields of the event-bus switches, named as their properties.
#include "core/EventBus/EventBusConfigModule.h"

#include "core/EventBus/EventBusLogging.h"

namespace Talvo::Hestor::Common::EventBus {

// Visits the switches as asset fields after the base class's own, and gives the buses a by-value
// snapshot read anew on each call, so a switch changed at run time counts from the next read.
void EventBusConfigModule::Reflect(Platform::Visitor& v) {
  SingletonModule::Reflect(v);
  v.Field("LogEmit", logEmit_);
  v.Field("LogArguments", logArguments_);
  v.Field("LogAddListener", logAddListener_);
  v.Field("LogRemoveListener", logRemoveListener_);
}

EventBusConfigModule& EventBusConfig() {
  return EventBusConfigModule::Instance();
}

EventBusLogging ReadEventBusLogging() {
  const EventBusConfigModule& config = EventBusConfigModule::Instance();
  // The order must match EventBusLogging's members: all are bool, so a swapped pair would still
  // compile.
  return {config.LogEmit(), config.LogArguments(), config.LogAddListener(),
          config.LogRemoveListener()};
}

}  // namespace Talvo::Hestor::Common::EventBus
