// Xorshift128 (Marsaglia 2003) over four 32-bit words.
#include "platform/app/Random.h"

#include <chrono>
#include <cmath>

#include "platform/app/Math.h"

namespace Platform {
namespace {

uint32_t gX = 0, gY = 0, gZ = 0, gW = 0;

void SeedWords(uint32_t seed) {
  // The words after the first follow a linear recurrence of the seed, so that no
  // seed (0 included) leaves the generator in its all-zero fixed point.
  gX = seed;
  gY = gX * 1812433253u + 1u;
  gZ = gY * 1812433253u + 1u;
  gW = gZ * 1812433253u + 1u;
}

struct Seeder {
  Seeder() { SeedWords(0); }
} gSeeder;

constexpr float kPi = 3.14159265358979323846f;

}  // namespace

void Random::InitState(int32_t seed) { SeedWords(static_cast<uint32_t>(seed)); }

int32_t Random::InitStateFromClock() {
  auto ticks = std::chrono::steady_clock::now().time_since_epoch().count() ^
               std::chrono::system_clock::now().time_since_epoch().count();
  auto seed = static_cast<int32_t>(static_cast<uint32_t>(ticks ^ (ticks >> 32)));
  InitState(seed);
  return seed;
}

Random::State Random::state() {
  return {static_cast<int32_t>(gX), static_cast<int32_t>(gY), static_cast<int32_t>(gZ),
          static_cast<int32_t>(gW)};
}

void Random::SetState(const State& s) {
  gX = static_cast<uint32_t>(s.s0);
  gY = static_cast<uint32_t>(s.s1);
  gZ = static_cast<uint32_t>(s.s2);
  gW = static_cast<uint32_t>(s.s3);
  // The all-zero state would draw zeros forever; treat it as seed 0.
  if ((gX | gY | gZ | gW) == 0) SeedWords(0);
}

uint32_t Random::NextUInt() {
  uint32_t t = gX ^ (gX << 11);
  gX = gY;
  gY = gZ;
  gZ = gW;
  gW = gW ^ (gW >> 19) ^ t ^ (t >> 8);
  return gW;
}

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
  if (minInclusive == maxExclusive) return minInclusive;
  // Width in 64 bits so that the full int32 span does not overflow.
  int64_t lo = minInclusive, hi = maxExclusive;
  if (lo < hi) {
    auto width = static_cast<uint64_t>(hi - lo);
    return static_cast<int32_t>(lo + static_cast<int64_t>(NextUInt() % width));
  }
  auto width = static_cast<uint64_t>(lo - hi);
  return static_cast<int32_t>(lo - static_cast<int64_t>(NextUInt() % width));
}

float Random::value() {
  return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float Random::Range(float minInclusive, float maxInclusive) {
  float t = value();
  return minInclusive + (maxInclusive - minInclusive) * t;
}

Quaternion Random::rotationUniform() {
  // Shoemake's method: three uniforms give a uniformly distributed unit quaternion.
  float u1 = value(), u2 = value(), u3 = value();
  float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
  float x = a * std::sin(2 * kPi * u2), y = a * std::cos(2 * kPi * u2);
  float z = b * std::sin(2 * kPi * u3), w = b * std::cos(2 * kPi * u3);
  return glm::normalize(Quaternion(w, x, y, z));
}

Vector2 Random::insideUnitCircle() {
  float r = std::sqrt(value());
  float angle = 2 * kPi * value();
  return {r * std::cos(angle), r * std::sin(angle)};
}

}  // namespace Platform
