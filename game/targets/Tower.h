// Tower: a target of bricks with a health number. Every hit throws new bricks (copies of
// `brickTemplate`) toward the conveyor; below `collapsingStartHealth` each throw also
// blasts one of the tower's own bricks away, and at 25 bricks or fewer the tower drops
// what it holds and is gone at once. Bumping into it plays the collapse sound.
#pragma once

#include <cstdint>
#include <vector>

#include "game/events/ICollideable.h"
#include "game/events/IHittable.h"
#include "game/events/IInteractable.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/TextLabel.h"
#include "platform/tween/Tween.h"

namespace Talvo::Game {

class Tower : public Platform::Component, public IInteractable, public ICollideable, public IHittable {
  PLATFORM_TYPE_NAME(Tower)

 public:
  // With this many bricks or fewer left after a hit, the tower collapses.
  static constexpr int32_t kCollapseBrickCount = 25;

  int32_t towerHealth = 0;
  Platform::Ref<Platform::TextLabel> towerHealthText;
  int32_t collapsingStartHealth = 50;
  std::vector<Platform::Ref<Platform::SceneObject>> bricks;
  Platform::Ref<Platform::SceneObject> floorTransform;
  Platform::Ref<Platform::SceneObject> collectible;
  // Every flying brick is a new copy of this template (it carries a Brick).
  Platform::Ref<Platform::SceneObject> brickTemplate;
  // Where the collapse dust appears.
  Platform::Ref<Platform::SceneObject> roof;
  // Dust for each removed brick and for the collapse.
  Platform::Ref<Platform::SceneObject> brickBlastParticle;

  void Interact() override {}
  void Collide() override;
  void OnHit(int bulletPower) override;

  void OnCreate() override;
  void Update() override;

  void Reflect(Platform::Visitor& v) override;

 private:
  void ThrowTemplate();
  void Collapse();

  Platform::Vector3 towerScale{1, 1, 1};
  Platform::Tween punch_;
  const char* name_ = "tower";
  bool templateReported_ = false;
};

}  // namespace Talvo::Game
