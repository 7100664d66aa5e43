// DebugMenuSecretTrigger: opens the debug menu after clickCount taps near a screen corner
// within duration seconds of real time. Development builds create one at start (see
// DebugMenuStartup); it is idle while a debug menu exists.
#pragma once

#include <cstdint>

#include "devtools/Common/CornerTaps.h"
#include "devtools/DebugMenu/DebugMenuEvents.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeName.h"

namespace Talvo::Hestor::Common::Debugging {

using DevTools::Pivot;

class DebugMenuSecretTrigger : public Platform::Component {
  PLATFORM_TYPE_NAME(DebugMenuSecretTrigger)

 public:
  static constexpr const char* TriggerResourceName = "DebugMenuSecretTrigger";
  static constexpr const char* OverrideMenuResourceName = "DebugMenuOverride";
  static constexpr const char* MenuResourceName = "DebugMenu";

  Pivot pivot = Pivot::TopLeft;
  float radius = 100;
  int32_t clickCount = 5;
  float duration = 2;

  // Creates a copy of the "DebugMenuOverride" resource when there is one, else of
  // "DebugMenu"; returns the new menu (null, logged, when neither exists).
  static DebugMenu* OpenDebugMenu();
  Platform::Vector2 GetPivotPosition() const;

  void OnCreate() override;
  void Update() override;
  void OnDestroy() override;

  void OnDebugMenuOpened(Platform::Object* sender, const DebugMenuOpenedEvent& e);
  void OnDebugMenuClosed(Platform::Object* sender, const DebugMenuClosedEvent& e);

  // Tap times in real seconds, oldest first.
  const std::deque<double>& tapTimes() const { return taps_.times; }

  void Reflect(Platform::Visitor& v) override {
    v.Field("pivot", pivot);
    v.Field("radius", radius);
    v.Field("clickCount", clickCount);
    v.Field("duration", duration);
  }

 private:
  DevTools::CornerTaps taps_;
};

}  // namespace Talvo::Hestor::Common::Debugging
