// RaycastHit: where a ray met a collider.
#pragma once

#include "platform/app/MathTypes.h"

namespace Platform {

class Collider;

struct RaycastHit {
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};  // of the surface hit, pointing back toward the ray
  float distance = 0;       // from the ray's origin
  // Valid for the current call; keep a Ref<Collider> across frames.
  Collider* collider = nullptr;
};

}  // namespace Platform
