// Trigger notifications passed on to the handler lists.
#include "core/Utility/TriggerEventAdapter.h"

namespace Talvo::Hestor::Common::Utility {

void TriggerEventAdapter::OnTriggerEnter(Platform::Collider& other) {
  onEnter.Invoke(other);
}

void TriggerEventAdapter::OnTriggerExit(Platform::Collider& other) {
  onExit.Invoke(other);
}

}  // namespace Talvo::Hestor::Common::Utility
