// Collectible: a named pick-up worth `value` ("Coin" adds to the level's reward). Its mesh
// vanishes on contact; the object lingers `destroyTime` seconds for its particles, and a
// second contact meanwhile announces it again.
#pragma once

#include <cstdint>
#include <string>

#include "game/events/ICollectible.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/ParticleSystem.h"

namespace Talvo::Game {

class Collectible : public Platform::Component, public ICollectible {
  PLATFORM_TYPE_NAME(Collectible)

 public:
  std::string collectibleName;
  int32_t value = 10;
  Platform::Ref<Platform::SceneObject> collectibleMesh;
  Platform::Ref<Platform::ParticleSystem> collectingParticle;  // optional
  float destroyTime = 3;

  void OnCollected() override;

  void Reflect(Platform::Visitor& v) override;
};

}  // namespace Talvo::Game
