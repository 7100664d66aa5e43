// CollapseShake: a small camera punch for every collapse (a statue, a tower, a brick of the
// wall). It shakes the live virtual camera along its own axes and dies down to rest; a new
// collapse restarts it.
#pragma once

#include <cstdint>

#include "core/EventBus/EventSubscription.h"
#include "game/events/CollapseEvent.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/VirtualCamera.h"
#include "platform/tween/Tween.h"

namespace Talvo::Game {

class CollapseShake final : public Platform::Component {
  PLATFORM_TYPE_NAME(CollapseShake)

 public:
  Platform::Vector3 punch{0.25f, 0.18f, 0.0f};  // the largest swing, camera axes, world units
  float duration = 0.3f;
  int32_t vibrato = 8;  // swings over the duration
  // The wall's bricks break one after another; their punch is this much of the full one.
  float wallScale = 0.6f;

  // The offset `u` of the way through a shake of `punch` (0 at both ends).
  Platform::Vector3 OffsetAt(float u, const Platform::Vector3& full) const;

  void OnObjectCollapse(Platform::Object* sender, const CollapseEvent& e);
  void OnDisable() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  void Rest();

  Platform::Ref<Platform::VirtualCamera> shaken_;
  Platform::Vector3 full_{0, 0, 0};
  float progress_ = 0;
  Platform::Tween running_;
  Hestor::Common::EventBus::EventSubscription<CollapseEvent, &CollapseShake::OnObjectCollapse>
      collapses_{this};
};

}  // namespace Talvo::Game
