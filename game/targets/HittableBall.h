// HittableBall: a ball pick-up on the track whose number grows with every hit, up to 40.
// When the player drives through it, it flies onto the carrier and puts the ball of its
// number into the catapult's spawn cycle.
#pragma once

#include <cstdint>
#include <vector>

#include "game/events/ICollectible.h"
#include "game/events/IHittable.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextLabel.h"
#include "platform/tween/Tween.h"

namespace Talvo::Game {

class Bullet;

class HittableBall : public Platform::Component, public IHittable, public ICollectible {
  PLATFORM_TYPE_NAME(HittableBall)

 public:
  static constexpr int32_t kMaxValue = 40;

  int32_t value = 1;
  // One look per number: look i shows value i (the cap at 40 shows look 39).
  std::vector<Platform::Ref<Platform::SceneObject>> collectibleMeshes;
  Platform::Ref<Platform::TextLabel> valueText;
  Platform::Ref<Platform::ParticleSystem> collectingParticle;  // optional
  Platform::Ref<Platform::ParticleSystem> changeParticle;
  float destroyTime = 3;
  // Entry i - 1 is the ball of power i.
  std::vector<Platform::Ref<Bullet>> ballsToSpawn;

  void OnHit(int bulletPower) override;
  void OnCollected() override;

  void OnCreate() override;
  void Update() override;

  void Reflect(Platform::Visitor& v) override;

 private:
  void ShowCapped();
  void Landed();
  // Shows look `index` and hides every other one (all hidden when there is no such look).
  void ShowOnly(int32_t index);

  Platform::Vector3 ballScale{1, 1, 1};
  Platform::Tween punch_;
};

}  // namespace Talvo::Game
