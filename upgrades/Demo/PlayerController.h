// PlayerController: steers the demo player with a pointer drag on its (full-screen) UI
// element: while the drag is longer than `axis` pixels the player heads that way.
#pragma once

#include "platform/app/MathTypes.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/PointerHandlers.h"
#include "upgrades/Demo/DemoPlayer.h"

namespace Talvo::Hestor::UpgradeSystem::Demo {

class PlayerController : public Platform::Component,
                         public Platform::IPointerDownHandler,
                         public Platform::IDragHandler,
                         public Platform::IPointerUpHandler {
  PLATFORM_TYPE_NAME(PlayerController)

 public:
  Platform::Ref<DemoPlayer> player;
  // Pixels a drag must exceed before it steers.
  float axis = 10;

  void OnPointerDown(const Platform::PointerEventData& eventData) override;
  void OnDrag(const Platform::PointerEventData& eventData) override;
  void OnPointerUp(const Platform::PointerEventData& eventData) override;
  void Update() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  bool pressed_ = false;
  Platform::Vector2 drag_{0, 0};
};

}  // namespace Talvo::Hestor::UpgradeSystem::Demo
