// The asset fields of the event-bus switches, named as their properties.
#include "core/EventBus/EventBusConfigModule.h"

#include "core/EventBus/EventBusLogging.h"

namespace Talvo::Hestor::Common::EventBus {

void EventBusConfigModule::Reflect(Platform::Visitor& v) {
  SingletonModule::Reflect(v);
  v.Field("LogEmit", switches_.emit);
  v.Field("LogArguments", switches_.arguments);
  v.Field("LogAddListener", switches_.addListener);
  v.Field("LogRemoveListener", switches_.removeListener);
}

EventBusConfigModule& EventBusConfig() {
  return EventBusConfigModule::Instance();
}

EventBusLogging ReadEventBusLogging() {
  // Throws when no instance is registered, so the view below is left as it was and the next inline
  // read comes back here.
  const EventBusConfigModule& config = EventBusConfigModule::Instance();
  // Lets ReadEventBusLoggingInline skip this call until the registration or the handle's
  // generation changes. It points at the switches themselves, so a later SetLogEmit shows without
  // a refresh.
  detail::gEventBusConfigView = {&EventBusConfigModule::RegisteredInstance(), config.handle(),
                                 &config.switches_};
  return config.switches_;
}

}  // namespace Talvo::Hestor::Common::EventBus
