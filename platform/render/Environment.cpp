// The sky-and-fog component and its registration with the render world.
#include "platform/render/Environment.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/render/RenderWorld.h"

namespace Platform {

namespace {

// Checks a designer's fog range and writes sky, fog and ambient values into the render settings.
// ValidateData only reports, while ApplyTo clamps for itself and does not depend on validation
// having run. Enabling the component adds it to the current render world, and disabling removes it
// if that world can still be found.
std::string Distance(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

}  // namespace

void Environment::ValidateData(DataErrors& errors) const {
  if (fogStart < 0)
    errors.Error({"fogStart"},
                 "expected a distance of 0 or more from the camera, found " + Distance(fogStart));
  else if (fog && fogEnd <= fogStart)
    errors.Error({"fogEnd"}, "expected a distance beyond fogStart (" + Distance(fogStart) +
                                 "), found " + Distance(fogEnd));
}

void Environment::ApplyTo(RenderSettings& settings) const {
  settings.sky = true;
  settings.skyHorizonColor = skyHorizonColor;
  settings.skyZenithColor = skyZenithColor;
  settings.fog = fog;
  settings.fogColor = skyHorizonColor;
  // The finite test comes first because std::max(NaN, 0) returns the NaN; an infinite start
  // becomes 0 as well.
  settings.fogStart = std::isfinite(fogStart) ? std::max(fogStart, 0.0f) : 0.0f;
  // Compares with the start already clamped above: fogStart -5 and fogEnd -2 give 0 and 0.
  settings.fogEnd = std::isfinite(fogEnd) ? std::max(fogEnd, settings.fogStart) : settings.fogStart;
  settings.ambientColor = ambientColor;
}

void Environment::OnEnable() {
  RenderWorld::Current().Add(*this);
}

void Environment::OnDisable() {
  if (RenderWorld* world = RenderWorld::Find(Runtime::Current())) world->Remove(*this);
}

void Environment::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("skyHorizonColor", skyHorizonColor);
  v.Field("skyZenithColor", skyZenithColor);
  v.Field("fog", fog);
  v.Field("fogStart", fogStart);
  v.Field("fogEnd", fogEnd);
  v.Field("ambientColor", ambientColor);
}

}  // namespace Platform
