// ParticleSystem: a burst (and optional stream) of simple particles simulated on the
// CPU in world space; the render world advances every playing system once per frame.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/app/MathTypes.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transient.h"

namespace Platform {

struct Particle {
  Vector3 position;
  Vector3 velocity;
  Color color;  // current colour (start colour faded toward the end colour)
  float size = 0;
  float age = 0;
  float lifetime = 0;
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Component {
  PLATFORM_TYPE_NAME(ParticleSystem)

 public:
  // A copy takes the settings, not the running particles (run_ is Transient).

  // ---- Settings (data) ----
  float duration = 1.0f;  // seconds of emission per cycle
  bool looping = false;
  bool playOnAwake = false;  // start when first enabled
  int burstCount = 20;       // particles emitted at the start of each cycle
  float rateOverTime = 0;    // further particles per second while emitting
  int maxParticles = 200;
  float startLifetime = 1.0f;
  float startSpeed = 3.0f;  // along a random direction of the emission sphere
  float startSize = 0.2f;
  float endSizeFactor = 1.0f;  // size multiplier reached at the end of a particle's life
  Color startColor = Color::white();
  Color endColor = Color::white();
  float gravityModifier = 0;  // times 9.81 units/s² downward
  float shapeRadius = 0;      // particles start inside a sphere of this radius
  uint32_t randomSeed = 1;    // the system's own generator; the game's random draws are untouched

  void Reflect(Visitor& v) override;

  // ---- Control ----
  // Restarts emission, here and in every particle system of the children.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  // From Play until it was stopped, or a non-looping cycle ended and its last particle died.
  bool isPlaying() const { return run_->playing; }
  bool isEmitting() const { return run_->emitting; }
  // Seconds into the current cycle.
  float time() const { return run_->time; }

  const std::vector<Particle>& particles() const { return run_->particles; }
  size_t particleCount() const { return run_->particles.size(); }

  // Advances by `seconds` of game time (the render world calls it each frame).
  void Simulate(float seconds);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void PlaySelf();
  void StopSelf(ParticleStopBehavior behavior);
  void Emit(int count);
  float NextUnit();  // uniform in [0, 1)

  // What a play of this system has done so far; never copied.
  struct RunState {
    std::vector<Particle> particles;
    float time = 0;
    float emitDebt = 0;
    uint32_t rng[4] = {0, 0, 0, 0};
    bool playing = false;
    bool emitting = false;
    bool awoken = false;
  };
  Transient<RunState> run_;
};

}  // namespace Platform
