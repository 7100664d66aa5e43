// Forwards the trigger notifications of its scene object to handler lists set per scene.
#pragma once

#include "platform/engine/Callbacks.h"
#include "platform/engine/Component.h"

namespace Talvo::Hestor::Common::Utility {

// The engine has no stay notification yet, so onStay is kept for data and callers but
// is not invoked by the engine.
class TriggerEventAdapter : public Platform::Component {
  PLATFORM_TYPE_NAME(TriggerEventAdapter)

 public:
  Platform::Callbacks<Platform::Collider&> onEnter;
  Platform::Callbacks<Platform::Collider&> onStay;
  Platform::Callbacks<Platform::Collider&> onExit;

  void OnTriggerEnter(Platform::Collider& other) override;
  void OnTriggerExit(Platform::Collider& other) override;
};

}  // namespace Talvo::Hestor::Common::Utility
