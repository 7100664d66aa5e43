// Game time, frame time and real time as the frame loop advances them.
#pragma once

#include <cstdint>

namespace Platform {

struct TimeState {
  double time = 0;                  // scaled game time since start
  double unscaledTime = 0;          // unscaled time since start
  double realtimeSinceStartup = 0;  // real seconds (the unscaled steps added up)
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  uint64_t frameCount = 0;  // frames begun; 1 during the first frame
};

// Reads the current runtime's clock; all zeros when no runtime runs.
class Time {
 public:
  static float time();
  static double timeAsDouble();
  static float unscaledTime();
  static float deltaTime();
  static float unscaledDeltaTime();
  static float realtimeSinceStartup();
  static double realtimeSinceStartupAsDouble();
  static float timeScale();
  // Negative values are clamped to 0 (time stands still).
  static void SetTimeScale(float scale);
  static uint64_t frameCount();
};

}  // namespace Platform
