// HitFeedback: every thrown ball's hit gets a small particle burst at the ball and a short
// sound, chosen by what was hit (a gate, a statue or tower, a hittable ball, a wall brick).
// The bursts come from a fixed pool of particle systems and the sounds from one source, and
// a frame starts at most a few of each, so a volley into the wall costs what a few hits do.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/events/IHitFeedback.h"
#include "platform/assets/DataErrors.h"
#include "platform/assets/Visitor.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/ParticleSystem.h"

namespace Talvo::Game {

// How one kind of target answers a hit: the type of the component that takes it
// ("UpgradeGate"), the colour of the burst and the sound ("audio/gate_hit.wav").
struct HitReaction {
  std::string hittable;
  Platform::Color color = Platform::Color::white();
  std::string sound;
  // A buzz of this many milliseconds where the device can (0: none), once per frame.
  int32_t vibrate = 0;

  void Reflect(Platform::Visitor& v);
};

class HitFeedback final : public Platform::Component, public IHitFeedback {
  PLATFORM_TYPE_NAME(HitFeedback)

 public:
  std::vector<HitReaction> reactions;
  int32_t poolSize = 8;           // bursts that can be alive at once; the oldest is reused
  int32_t maxBurstsPerFrame = 3;  // further hits in the same frame only sound
  int32_t burstCount = 14;        // particles per burst
  float burstSpeed = 4.0f;
  float burstSize = 0.3f;
  float burstLifetime = 0.35f;
  float volume = 0.7f;

  void OnBallHit(const Platform::Component& hit, const Platform::Vector3& where) override;

  // The reaction for a hit on `hit`, or null when its object has none.
  const HitReaction* ReactionFor(const Platform::Component& hit) const;
  const std::vector<Platform::Ref<Platform::ParticleSystem>>& pool() const { return pool_; }

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void ValidateData(Platform::DataErrors& errors) const;
  void Reflect(Platform::Visitor& v) override;

 private:
  void BuildPool();

  std::vector<std::shared_ptr<const Platform::AudioClip>> clips_;  // one per reaction
  std::vector<Platform::Ref<Platform::ParticleSystem>> pool_;
  Platform::Ref<Platform::AudioSource> source_;
  size_t next_ = 0;
  uint64_t frame_ = 0;
  int32_t burstsThisFrame_ = 0;
  std::vector<uint64_t> soundedFrame_;  // per reaction: the last frame it sounded in
  uint64_t vibratedFrame_ = UINT64_MAX;
};

}  // namespace Talvo::Game
