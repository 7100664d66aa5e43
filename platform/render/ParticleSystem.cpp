// CPU particles: emission at the start of each cycle and over time, integration under
// gravity, ageing and colour/size over lifetime.
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/render/RenderWorld.h"

namespace Platform {
namespace {

// Frame steps are floats; a particle or cycle ends within this much of its time rather
// than a frame late.
constexpr float kSlack = 1e-5f;

Color LerpColor(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

template <class F>
void ForSystems(ParticleSystem& root, bool withChildren, F&& f) {
  if (!withChildren) {
    f(root);
    return;
  }
  for (ParticleSystem* p : root.sceneObject().GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

}  // namespace

ParticleSystem::ParticleSystem(const ParticleSystem& other) : Component(other) {
  *this = other;
}

ParticleSystem& ParticleSystem::operator=(const ParticleSystem& other) {
  Component::operator=(other);
  duration = other.duration;
  looping = other.looping;
  playOnAwake = other.playOnAwake;
  burstCount = other.burstCount;
  rateOverTime = other.rateOverTime;
  maxParticles = other.maxParticles;
  startLifetime = other.startLifetime;
  startSpeed = other.startSpeed;
  startSize = other.startSize;
  endSizeFactor = other.endSizeFactor;
  startColor = other.startColor;
  endColor = other.endColor;
  gravityModifier = other.gravityModifier;
  shapeRadius = other.shapeRadius;
  randomSeed = other.randomSeed;
  return *this;
}

void ParticleSystem::Play(bool withChildren) {
  ForSystems(*this, withChildren, [](ParticleSystem& p) { p.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  ForSystems(*this, withChildren, [behavior](ParticleSystem& p) { p.StopSelf(behavior); });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSystems(*this, withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::PlaySelf() {
  if (!playing_) {
    // Seeded per play so that a replay looks the same.
    uint32_t s = randomSeed ? randomSeed : 1;
    for (uint32_t& word : rng_) {
      s = s * 1664525u + 1013904223u;
      word = s | 1u;
    }
  }
  playing_ = true;
  emitting_ = true;
  time_ = 0;
  emitDebt_ = 0;
  Emit(burstCount);
}

void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
  emitting_ = false;
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
  if (particles_.empty()) playing_ = false;
}

float ParticleSystem::NextUnit() {
  // Xorshift128, the system's own stream.
  uint32_t t = rng_[3];
  uint32_t s = rng_[0];
  rng_[3] = rng_[2];
  rng_[2] = rng_[1];
  rng_[1] = s;
  t ^= t << 11;
  t ^= t >> 8;
  rng_[0] = t ^ s ^ (s >> 19);
  return static_cast<float>(rng_[0] >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Emit(int count) {
  const int cap = std::max(0, maxParticles);
  const Vector3 origin = transform().position();
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < cap; ++i) {
    // A uniform direction on the sphere.
    float z = 2 * NextUnit() - 1;
    float a = 2 * Math::kPi * NextUnit();
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    Vector3 dir(r * std::cos(a), r * std::sin(a), z);
    Particle p;
    p.position = origin + dir * (shapeRadius * std::cbrt(NextUnit()));
    p.velocity = dir * startSpeed;
    p.color = startColor;
    p.size = startSize;
    p.lifetime = std::max(1e-3f, startLifetime);
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float seconds) {
  if (!playing_ || !(seconds > 0)) return;
  const Vector3 gravity(0, -9.81f * gravityModifier, 0);
  for (Particle& p : particles_) {
    p.age += seconds;
    p.velocity += gravity * seconds;
    p.position += p.velocity * seconds;
    float t = std::min(1.0f, p.age / p.lifetime);
    p.color = LerpColor(startColor, endColor, t);
    p.size = startSize * (1 + (endSizeFactor - 1) * t);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age + kSlack >= p.lifetime; });

  if (emitting_) {
    time_ += seconds;
    if (rateOverTime > 0) {
      emitDebt_ += rateOverTime * seconds;
      int n = static_cast<int>(emitDebt_);
      emitDebt_ -= static_cast<float>(n);
      Emit(n);
    }
    if (time_ + kSlack >= duration) {
      if (looping) {
        time_ = std::max(0.0f, time_ - std::max(1e-3f, duration));
        Emit(burstCount);
      } else {
        emitting_ = false;
      }
    }
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::OnEnable() {
  RenderWorld::Current().Add(*this);
  if (!awoken_) {
    awoken_ = true;
    if (playOnAwake) PlaySelf();
  }
}

void ParticleSystem::OnDisable() {
  if (RenderWorld* world = RenderWorld::Find(Runtime::Current())) world->Remove(*this);
}

}  // namespace Platform
