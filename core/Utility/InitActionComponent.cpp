// The moments at which an init-action component acts.
#include "core/Utility/InitActionComponent.h"

namespace Talvo::Hestor::Common::Utility {

void InitActionComponent::OnCreate() {
  if (actionTime == InitMoment::WhenCreated) PerformAction();
}

void InitActionComponent::OnEnable() {
  if (actionTime == InitMoment::WhenEnabled) PerformAction();
}

void InitActionComponent::OnStart() {
  if (actionTime == InitMoment::BeforeFirstFrame) PerformAction();
}

}  // namespace Talvo::Hestor::Common::Utility
