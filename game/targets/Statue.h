// Statue: a target built of bricks with a health number. Ball hits lower the health and
// throw copies of its bricks toward the conveyor; below `collapsingStartHealth` the thrown
// bricks leave the statue, and once no more than `remainingBrickCountToDestroy` remain it
// drops what it holds and falls apart a second later.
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

class Statue : public Platform::Component, public IInteractable, public ICollideable, public IHittable {
  PLATFORM_TYPE_NAME(Statue)

 public:
  int32_t statueHealth = 0;
  Platform::Ref<Platform::TextLabel> statueHealthText;
  // Below this health, hits take bricks off the statue.
  int32_t collapsingStartHealth = 0;
  // With this many bricks or fewer left, the statue collapses.
  int32_t remainingBrickCountToDestroy = 30;
  std::vector<Platform::Ref<Platform::SceneObject>> bricks;
  // Where flying bricks start.
  Platform::Ref<Platform::SceneObject> floorTransform;
  // Released on collapse (optional).
  Platform::Ref<Platform::SceneObject> collectible;

  void Interact() override {}
  // The player bumped into it: from now on neither the player nor balls touch it.
  void Collide() override;
  void OnHit(int bulletPower) override;

  void OnCreate() override;
  void Update() override;
  void OnDestroy() override;

  void Reflect(Platform::Visitor& v) override;

 private:
  // A flying copy of brick `index`; the statue keeps the brick unless `remove`.
  void Throw(size_t index, bool remove);

  Platform::Vector3 statueScale{1, 1, 1};
  Platform::Tween punch_;
  const char* name_ = "Statue";
  bool floorReported_ = false;
};

}  // namespace Talvo::Game
