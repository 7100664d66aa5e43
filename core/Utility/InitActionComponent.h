// A component that performs one action at a chosen moment of its life: when created,
// every time it is enabled, or before its first frame.
#pragma once

#include "core/Utility/InitMoment.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"

namespace Talvo::Hestor::Common::Utility {

// Subclasses that override OnCreate, OnEnable or OnStart call the base version, or the
// action is not performed at that moment.
class InitActionComponent : public Platform::Component {
 public:
  InitMoment actionTime = InitMoment::BeforeFirstFrame;

  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void Reflect(Platform::Visitor& v) override;

 protected:
  virtual void PerformAction() = 0;
};

}  // namespace Talvo::Hestor::Common::Utility
