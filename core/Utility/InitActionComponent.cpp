// The moments at which an init-action component acts.
#include "core/Utility/InitActionComponent.h"

namespace Talvo::Hestor::Common::Utility {

// Each lifecycle hook compares actionTime with its own moment and calls PerformAction on a match,
// so one setting picks the hook that acts.
void InitActionComponent::OnCreate() {
  if (actionTime == InitMoment::WhenCreated) PerformAction();
}

void InitActionComponent::OnEnable() {
  if (actionTime == InitMoment::WhenEnabled) PerformAction();
}

void InitActionComponent::OnStart() {
  if (actionTime == InitMoment::BeforeFirstFrame) PerformAction();
}

void InitActionComponent::Reflect(Platform::Visitor& v) {
  // Base fields are visited before actionTime.
  Component::Reflect(v);
  v.Field("actionTime", actionTime);
}

}  // namespace Talvo::Hestor::Common::Utility
