// LoadingIcon: a spinner that turns about the screen axis while it is shown.
#pragma once

#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeName.h"

namespace Talvo::Hestor::Common::Ops {

class LoadingIcon final : public Platform::Component {
  PLATFORM_TYPE_NAME(LoadingIcon)

 public:
  // Degrees per second; negative turns clockwise.
  float rotationSpeed = -60;

  void Display();
  void Hide();

  void Update() override;
  void Reflect(Platform::Visitor& v) override;
};

}  // namespace Talvo::Hestor::Common::Ops
