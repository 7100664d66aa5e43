// EventBusConfigModule: the logging switches of every event bus, set in its asset and
// readable and writable at run time. It must be listed in the module registry, since
// every bus operation reads it.
#pragma once

#include "core/EventBus/EventBusLogging.h"
#include "core/ModuleManagement/SingletonModule.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/TypeName.h"

namespace Talvo::Hestor::Common::EventBus {

class EventBusConfigModule final : public ModuleManagement::SingletonModule<EventBusConfigModule> {
  PLATFORM_TYPE_NAME(EventBusConfigModule)

 public:
  // One info message per emission.
  bool LogEmit() const { return switches_.emit; }
  void SetLogEmit(bool value) { switches_.emit = value; }
  // With LogEmit, the event's summary in that message.
  bool LogArguments() const { return switches_.arguments; }
  void SetLogArguments(bool value) { switches_.arguments = value; }
  // One info line per added listener.
  bool LogAddListener() const { return switches_.addListener; }
  void SetLogAddListener(bool value) { switches_.addListener = value; }
  // One info line per removal request, whether or not it removes anything.
  bool LogRemoveListener() const { return switches_.removeListener; }
  void SetLogRemoveListener(bool value) { switches_.removeListener = value; }

  void Reflect(Platform::Visitor& v) override;

 private:
  friend EventBusLogging ReadEventBusLogging();
  EventBusLogging switches_{true, false, false, false};
};

}  // namespace Talvo::Hestor::Common::EventBus
