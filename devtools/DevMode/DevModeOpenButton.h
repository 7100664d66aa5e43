// DevModeOpenButton: reveals a hidden panel after a quick series of taps on a hidden
// button (each tap within interClickTimeout seconds of the previous one).
#pragma once

#include <cstdint>

#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeName.h"

namespace Talvo::Hestor::Common::DevMode {

class DevModeOpenButton : public Platform::Component {
  PLATFORM_TYPE_NAME(DevModeOpenButton)

 public:
  int32_t nClickToActivate = 5;
  float interClickTimeout = 1;
  Platform::Ref<Platform::SceneObject> hiddenUIToActivate;
  int32_t nClick = 0;
  float clickTimeCounter = 0;

  // The hidden button's click handler.
  void OnHiddenButtonClicked();

  void OnStart() override;
  void Update() override;

  void Reflect(Platform::Visitor& v) override {
    v.Field("nClickToActivate", nClickToActivate);
    v.Field("interClickTimeout", interClickTimeout);
    v.Field("hiddenUIToActivate", hiddenUIToActivate);
    v.Method("OnHiddenButtonClicked", &DevModeOpenButton::OnHiddenButtonClicked);
  }
};

}  // namespace Talvo::Hestor::Common::DevMode
