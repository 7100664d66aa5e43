// The scene-wide look the renderer applies: ambient light, the sky behind the scene and
// distance fog.
#pragma once

#include "platform/app/MathTypes.h"

namespace Platform {

struct RenderSettings {
  Color ambientColor{0.45f, 0.45f, 0.5f, 1.0f};
  // The sky: a vertical gradient drawn behind the scene; off, the camera's background
  // colour fills the frame.
  bool sky = false;
  Color skyHorizonColor{0.80f, 0.90f, 1.0f, 1.0f};
  Color skyZenithColor{0.30f, 0.55f, 0.92f, 1.0f};
  bool fog = false;
  Color fogColor{0.75f, 0.85f, 1.0f, 1.0f};
  float fogStart = 30.0f;  // linear fog, world units from the camera
  float fogEnd = 120.0f;
};

}  // namespace Platform
