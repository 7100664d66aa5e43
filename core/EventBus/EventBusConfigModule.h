// EventBusConfigModule: the logging switches of every event bus, set in its asset and
// readable and writable at run time. It must be listed in the module registry, since
// every bus operation reads it.
#pragma once

#include "core/ModuleManagement/SingletonModule.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/TypeName.h"

namespace Talvo::Hestor::Common::EventBus {

class EventBusConfigModule final : public ModuleManagement::SingletonModule<EventBusConfigModule> {
  PLATFORM_TYPE_NAME(EventBusConfigModule)

 public:
  // One info message per emission.
  bool LogEmit() const { return logEmit_; }
  void SetLogEmit(bool value) { logEmit_ = value; }
  // With LogEmit, the event's summary in that message.
  bool LogArguments() const { return logArguments_; }
  void SetLogArguments(bool value) { logArguments_ = value; }
  // One info line per added listener.
  bool LogAddListener() const { return logAddListener_; }
  void SetLogAddListener(bool value) { logAddListener_ = value; }
  // One info line per removal request, whether or not it removes anything.
  bool LogRemoveListener() const { return logRemoveListener_; }
  void SetLogRemoveListener(bool value) { logRemoveListener_ = value; }

  void Reflect(Platform::Visitor& v) override;

 private:
  bool logEmit_ = true;
  bool logArguments_ = false;
  bool logAddListener_ = false;
  bool logRemoveListener_ = false;
};

}  // namespace Talvo::Hestor::Common::EventBus
