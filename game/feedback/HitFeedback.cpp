// Hit bursts and hit sounds.
#include "game/feedback/HitFeedback.h"

#include <algorithm>
#include <string>

#include "core/InterfaceBus/InterfaceBus.h"
#include "game/catapult/SoundClips.h"
#include "platform/app/Haptics.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace Talvo::Game {
namespace {
using Hestor::Common::InterfaceBus::InterfaceBus;
// Answers ball hits with a burst, a sound and a buzz, each held to its own per-frame limit.
// OnCreate prepares what a hit needs: a clip and a last-sounded frame for each reaction, an audio
// source and the burst pool. While enabled the component sits on the interface bus as an
// IHitFeedback; OnBallHit picks the reaction and uses its index to reach the matching clip and
// frame.
constexpr int32_t kMaxPool = 64;
}  // namespace

void HitFeedback::ValidateData(Platform::DataErrors& errors) const {
  if (poolSize < 1 || poolSize > kMaxPool)
    errors.Error({"poolSize"}, "expected a number of bursts from 1 to " + std::to_string(kMaxPool) +
                                   ", found " + std::to_string(poolSize));
  if (burstCount < 1 || burstCount > 200)
    errors.Error({"burstCount"},
                 "expected 1 to 200 particles, found " + std::to_string(burstCount));
  for (size_t i = 0; i < reactions.size(); ++i) {
    const std::string& type = reactions[i].hittable;
    // Reactions are matched by comparing type name strings, so a misspelt name would simply never
    // match; the registry lookup reports it instead.
    if (!Platform::TypeRegistry::Instance().Find(type))
      errors.Error({"reactions", std::to_string(i), "hittable"},
                   "expected the name of a registered component type, found \"" + type + "\"");
  }
}

void HitFeedback::OnCreate() {
  clips_.clear();
  for (size_t i = 0; i < reactions.size(); ++i)
    clips_.push_back(SoundClips::Load(reactions[i].sound, *this,
                                      "HitFeedback.reactions[" + std::to_string(i) + "].sound"));
  // Runs parallel to reactions, as clips_ does, so one index serves all three.
  soundedFrame_.assign(reactions.size(), 0);
  source_ = GetComponent<Platform::AudioSource>();
  if (!source_) source_ = &sceneObject().AddComponent<Platform::AudioSource>();
  source_->SetVolume(volume);
  BuildPool();
}

void HitFeedback::BuildPool() {
  // Clamped to the limits ValidateData reports on, so a pool is built even from values out of
  // range.
  const int32_t size = std::clamp(poolSize, 1, kMaxPool);
  pool_.clear();
  for (int32_t i = 0; i < size; ++i) {
    Platform::SceneObject& object = Platform::SceneObject::Create("Hit Burst", &transform());
    auto& burst = object.AddComponent<Platform::ParticleSystem>();
    burst.duration = 0.05f;
    burst.burstCount = std::clamp(burstCount, 1, 200);
    burst.maxParticles = burst.burstCount;
    burst.startLifetime = burstLifetime;
    burst.startSpeed = burstSpeed;
    burst.startSize = burstSize;
    burst.endSizeFactor = 0.3f;
    burst.gravityModifier = 0.6f;
    burst.shapeRadius = 0.15f;
    // Each system gets a seed of its own, 101 to 108 for a pool of 8.
    burst.randomSeed = static_cast<uint32_t>(101 + i);
    pool_.push_back(&burst);
  }
}

void HitFeedback::OnEnable() {
  InterfaceBus<IHitFeedback>::Register(this);
}

void HitFeedback::OnDisable() {
  InterfaceBus<IHitFeedback>::Remove(this);
}

// List order decides before closeness: with reactions A then B, a hit on a B component whose
// object also carries an A gets A's reaction.
const HitReaction* HitFeedback::ReactionFor(const Platform::Component& hit) const {
  for (const HitReaction& r : reactions) {
    if (hit.GetTypeName() == r.hittable) return &r;
    for (const auto& c : hit.sceneObject().components())
      if (c->GetTypeName() == r.hittable) return &r;
  }
  return nullptr;
}

void HitFeedback::OnBallHit(const Platform::Component& hit, const Platform::Vector3& where) {
  const HitReaction* reaction = ReactionFor(hit);
  if (!reaction) return;
  // The pointer leads into reactions, so its distance from the start is the reaction's index.
  const size_t index = static_cast<size_t>(reaction - reactions.data());

  const uint64_t frame = Platform::Time::frameCount();
  // The first hit of a new frame resets the burst count, which all reactions share.
  if (frame != frame_) frame_ = frame, burstsThisFrame_ = 0;

  if (burstsThisFrame_ < maxBurstsPerFrame && !pool_.empty()) {
    ++burstsThisFrame_;
    Platform::ParticleSystem* burst = pool_[next_ % pool_.size()].get();
    // Moves on even when the slot's burst is gone, so the next hit tries another slot.
    next_ = (next_ + 1) % pool_.size();
    if (burst) {
      burst->transform().SetPosition(where);
      burst->startColor = reaction->color;
      // Same colour with zero alpha, so the particles fade out without changing hue.
      burst->endColor = {reaction->color.r, reaction->color.g, reaction->color.b, 0};
      burst->Clear(false);
      burst->Play(false);
    }
  }
  // One sound per kind and frame: a volley of hits in one frame is one sound, not a roar.
  if (index < clips_.size() && clips_[index] && soundedFrame_[index] != frame) {
    soundedFrame_[index] = frame;
    if (Platform::AudioSource* source = source_.get()) source->PlayOneShot(clips_[index]);
  }
  // One buzz per frame across all reactions: the first hit that asks for one sets its length.
  if (reaction->vibrate > 0 && vibratedFrame_ != frame) {
    vibratedFrame_ = frame;
    Platform::Haptics::Vibrate(reaction->vibrate);
  }
}

void HitReaction::Reflect(Platform::Visitor& v) {
  v.Field("hittable", hittable, Platform::Required);
  v.Field("color", color);
  v.Field("sound", sound, Platform::AudioClipFile);
  v.Field("vibrate", vibrate);
}

void HitFeedback::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("reactions", reactions);
  v.Field("poolSize", poolSize);
  v.Field("maxBurstsPerFrame", maxBurstsPerFrame);
  v.Field("burstCount", burstCount);
  v.Field("burstSpeed", burstSpeed);
  v.Field("burstSize", burstSize);
  v.Field("burstLifetime", burstLifetime);
  v.Field("volume", volume);
}

}  // namespace Talvo::Game
