// Environment: the scene's sky and distance fog. A vertical gradient from the horizon
// colour to the zenith colour is drawn behind everything, and fog fades what is far away
// into the horizon colour, so the track melts into the sky instead of ending at an edge.
// The environment enabled last wins; with none live the render world's own settings hold.
#pragma once

#include "platform/app/MathTypes.h"
#include "platform/assets/DataErrors.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/render/RenderSettings.h"

namespace Platform {

class Environment : public Component {
  PLATFORM_TYPE_NAME(Environment)

 public:
  Color skyHorizonColor{0.80f, 0.90f, 1.0f, 1.0f};
  Color skyZenithColor{0.30f, 0.55f, 0.92f, 1.0f};
  bool fog = true;
  float fogStart = 30.0f;  // world units from the camera where fog begins
  float fogEnd = 120.0f;   // and where it has swallowed everything
  Color ambientColor{0.45f, 0.45f, 0.5f, 1.0f};

  void Reflect(Visitor& v) override;

  // A designer's fog range: it starts at or beyond the camera and ends beyond its start.
  void ValidateData(DataErrors& errors) const;

  // Writes this environment into `settings`: sky on, fog in the horizon colour. A fog end
  // at or before its start is read as a hard edge at the start rather than as no fog.
  void ApplyTo(RenderSettings& settings) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Platform
