// BallCollectible: a pick-up that puts a fixed ball template, at that template's power,
// into the catapult's spawn cycle.
#pragma once

#include "game/events/ICollectible.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/ParticleSystem.h"

namespace Talvo::Game {

class Bullet;

class BallCollectible : public Platform::Component, public ICollectible {
  PLATFORM_TYPE_NAME(BallCollectible)

 public:
  Platform::Ref<Platform::SceneObject> collectibleMesh;
  Platform::Ref<Platform::ParticleSystem> collectingParticle;  // optional
  float destroyTime = 3;
  Platform::Ref<Bullet> ballTemplateToSpawn;

  void OnCollected() override;

  void Reflect(Platform::Visitor& v) override;
};

}  // namespace Talvo::Game
