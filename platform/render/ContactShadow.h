// ContactShadow: a soft dark blob on the ground under an object (the vehicle, a ball in
// flight, a coin, a gate), so that it sits on the track instead of floating over it. It
// falls straight down onto `groundHeight`, and shrinks and fades as the object rises. The
// renderer draws every blob as one textured quad in its world sprite batch.
#pragma once

#include "platform/app/MathTypes.h"
#include "platform/engine/Component.h"

namespace Platform {

class ContactShadow final : public Component {
  PLATFORM_TYPE_NAME(ContactShadow)

 public:
  // World units at ground contact, before the object's own scale across x and z.
  float radius = 0.6f;
  float opacity = 0.4f;
  // The world height of the surface the blob falls on.
  float groundHeight = 0;
  // Height above the ground at which the blob has faded out completely.
  float fadeHeight = 5;

  struct Blob {
    Vector3 centre;
    float radius = 0, alpha = 0;
  };
  // This frame's blob; false when there is none to draw (too high, below the ground, or
  // transparent).
  bool CurrentBlob(Blob& out) const;

  void OnEnable() override;
  void OnDisable() override;
  void Reflect(Visitor& v) override;
};

}  // namespace Platform
