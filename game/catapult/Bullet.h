// Bullet: a numbered ball. It waits on a carrier, hops into a cup and is thrown; once it
// is ready to shoot, the first hittable object it touches takes a hit of its power.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/events/ICollectible.h"
#include "platform/assets/Visitor.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeName.h"
#include "platform/render/TextLabel.h"

namespace Platform {
class SceneObject;
}  // namespace Platform

namespace Talvo::Game {

class Bullet : public Platform::Component, public ICollectible {
  PLATFORM_TYPE_NAME(Bullet)

 public:
  // Damage of one hit, shown on the ball.
  int32_t bulletPower = 1;
  // The visible body, hidden after a hit.
  Platform::Ref<Platform::SceneObject> bulletMesh;
  Platform::Ref<Platform::TextLabel> bulletText;
  // Set when the ball is loaded into a cup; only then can it hit.
  bool isReadyToShoot = false;
  // Sound file played on a hit ("audio/ball_hit.wav").
  std::string hitSound;

  // Writes bulletPower into bulletText.
  void UpdateBulletPower();
  // A ball touched by the player is not picked up.
  void OnCollected() override {}

  void OnCreate() override;
  void OnStart() override;
  void OnTriggerEnter(Platform::Collider& other) override;
  void Reflect(Platform::Visitor& v) override;

 private:
  Platform::AudioSource* Audio();

  Platform::Ref<Platform::AudioSource> audioSource_;
  std::shared_ptr<const Platform::AudioClip> hitClip_;
};

}  // namespace Talvo::Game
