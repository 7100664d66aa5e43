// The application-wide uniform random generator (Xorshift128) whose whole state can
// be read and restored, so that a stored state replays the same draws.
#pragma once

#include <cstdint>

#include "platform/app/MathTypes.h"

namespace Platform {

class Random {
 public:
  struct State {
    int32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    friend bool operator==(const State&, const State&) = default;
  };

  // Seeds the four words from one number; the same seed gives the same draws.
  static void InitState(int32_t seed);
  // Seeds from the clock; returns the seed used so that a run can be repeated.
  static int32_t InitStateFromClock();

  static State state();
  static void SetState(const State& state);

  // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
  // When max < min the range is (max, min].
  static int32_t Range(int32_t minInclusive, int32_t maxExclusive);
  // Uniform in [min, max], both ends included.
  static float Range(float minInclusive, float maxInclusive);
  // Uniform in [0, 1], both ends included.
  static float value();
  // A rotation drawn uniformly over all orientations.
  static Quaternion rotationUniform();
  // A point drawn uniformly inside the unit circle.
  static Vector2 insideUnitCircle();

  // The raw next 32-bit word.
  static uint32_t NextUInt();

  static void ResetForTests(int32_t seed = 0) { InitState(seed); }
};

}  // namespace Platform
