// PracticeTarget: a plain prop for test tracks and level previews. Balls hit it (it adds
// up the power it took and shows it on its label, with a bounce) and the player bumps into
// it (and is knocked back). The track's real targets come with the targets library.
#pragma once

#include <cstdint>

#include "game/events/ICollideable.h"
#include "game/events/IHittable.h"
#include "platform/app/MathTypes.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeName.h"
#include "platform/render/TextLabel.h"

namespace Talvo::Game {

class PracticeTarget : public Platform::Component, public IHittable, public ICollideable {
  PLATFORM_TYPE_NAME(PracticeTarget)

 public:
  // Shows the power taken so far.
  Platform::Ref<Platform::TextLabel> label;
  int32_t powerTaken = 0;

  void OnHit(int bulletPower) override;
  void Collide() override {}

  void OnCreate() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  Platform::Vector3 scale_{1, 1, 1};
};

}  // namespace Talvo::Game
