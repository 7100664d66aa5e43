// Static reads of the current runtime's clock.
#include "platform/engine/Time.h"

#include <algorithm>

#include "platform/engine/Runtime.h"

namespace Platform {
namespace {
// Without a runtime this returns a static default state, so the reference outlives the call. Its
// fields read zero except timeScale, which reads 1.
const TimeState& Clock() {
  static const TimeState none;
  Runtime* rt = Runtime::TryCurrent();
  return rt ? rt->time() : none;
}
}  // namespace

// The narrowing to float costs precision as time grows: near 100000 seconds neighbouring floats
// lie about 0.008 apart, where timeAsDouble keeps the full value.
float Time::time() { return static_cast<float>(Clock().time); }
double Time::timeAsDouble() { return Clock().time; }
float Time::unscaledTime() { return static_cast<float>(Clock().unscaledTime); }
float Time::deltaTime() { return Clock().deltaTime; }
float Time::unscaledDeltaTime() { return Clock().unscaledDeltaTime; }
float Time::realtimeSinceStartup() { return static_cast<float>(Clock().realtimeSinceStartup); }
double Time::realtimeSinceStartupAsDouble() { return Clock().realtimeSinceStartup; }
float Time::timeScale() { return Clock().timeScale; }
uint64_t Time::frameCount() { return Clock().frameCount; }

void Time::SetTimeScale(float scale) {
  if (Runtime* rt = Runtime::TryCurrent()) rt->time().timeScale = std::max(0.0f, scale);
}

}  // namespace Platform
