// CPU particles: emission at the start of each cycle and over time, integration under
// gravity, ageing and colour/size over lifetime.
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Math.h"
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

void ParticleSystem::Play(bool withChildren) {
  ForSystems(*this, withChildren, [](ParticleSystem& p) { p.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  ForSystems(*this, withChildren, [behavior](ParticleSystem& p) { p.StopSelf(behavior); });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSystems(*this, withChildren, [](ParticleSystem& p) { p.run_->particles.clear(); });
}

void ParticleSystem::PlaySelf() {
  if (!run_->playing) {
    // Seeded per play so that a replay looks the same.
    uint32_t s = randomSeed ? randomSeed : 1;
    for (uint32_t& word : run_->rng) {
      s = s * 1664525u + 1013904223u;
      word = s | 1u;
    }
  }
  run_->playing = true;
  run_->emitting = true;
  run_->time = 0;
  run_->emitDebt = 0;
  Emit(burstCount);
}

void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
  run_->emitting = false;
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) run_->particles.clear();
  if (run_->particles.empty()) run_->playing = false;
}

float ParticleSystem::NextUnit() {
  // Xorshift128, the system's own stream.
  uint32_t t = run_->rng[3];
  uint32_t s = run_->rng[0];
  run_->rng[3] = run_->rng[2];
  run_->rng[2] = run_->rng[1];
  run_->rng[1] = s;
  t ^= t << 11;
  t ^= t >> 8;
  run_->rng[0] = t ^ s ^ (s >> 19);
  return static_cast<float>(run_->rng[0] >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Emit(int count) {
  const int cap = std::max(0, maxParticles);
  const Vector3 origin = transform().position();
  for (int i = 0; i < count && static_cast<int>(run_->particles.size()) < cap; ++i) {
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
    run_->particles.push_back(p);
  }
}

void ParticleSystem::Simulate(float seconds) {
  if (!run_->playing || !(seconds > 0)) return;
  const Vector3 gravity(0, -9.81f * gravityModifier, 0);
  for (Particle& p : run_->particles) {
    p.age += seconds;
    p.velocity += gravity * seconds;
    p.position += p.velocity * seconds;
    float t = std::min(1.0f, p.age / p.lifetime);
    p.color = LerpColor(startColor, endColor, t);
    p.size = startSize * (1 + (endSizeFactor - 1) * t);
  }
  std::erase_if(run_->particles, [](const Particle& p) { return p.age + kSlack >= p.lifetime; });

  if (run_->emitting) {
    run_->time += seconds;
    if (rateOverTime > 0) {
      run_->emitDebt += rateOverTime * seconds;
      int n = static_cast<int>(run_->emitDebt);
      run_->emitDebt -= static_cast<float>(n);
      Emit(n);
    }
    if (run_->time + kSlack >= duration) {
      if (looping) {
        run_->time = std::max(0.0f, run_->time - std::max(1e-3f, duration));
        Emit(burstCount);
      } else {
        run_->emitting = false;
      }
    }
  }
  if (!run_->emitting && run_->particles.empty()) run_->playing = false;
}

void ParticleSystem::OnEnable() {
  RenderWorld::Current().Add(*this);
  if (!run_->awoken) {
    run_->awoken = true;
    if (playOnAwake) PlaySelf();
  }
}

void ParticleSystem::OnDisable() {
  if (RenderWorld* world = RenderWorld::Find(Runtime::Current())) world->Remove(*this);
}

void ParticleSystem::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("duration", duration);
  v.Field("looping", looping);
  v.Field("playOnAwake", playOnAwake);
  v.Field("burstCount", burstCount);
  v.Field("rateOverTime", rateOverTime);
  v.Field("maxParticles", maxParticles);
  v.Field("startLifetime", startLifetime);
  v.Field("startSpeed", startSpeed);
  v.Field("startSize", startSize);
  v.Field("endSizeFactor", endSizeFactor);
  v.Field("startColor", startColor);
  v.Field("endColor", endColor);
  v.Field("gravityModifier", gravityModifier);
  v.Field("shapeRadius", shapeRadius);
  // The data layer has no unsigned field; a seed is only a bit pattern, so data gives it
  // as a 32-bit integer (reading an object through its signed type is well defined).
  v.Field("randomSeed", reinterpret_cast<int32_t&>(randomSeed));
}

}  // namespace Platform
