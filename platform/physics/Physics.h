// Physics: scene queries on the current runtime's physics world.
#pragma once

#include <limits>
#include <optional>

#include "platform/app/MathTypes.h"
#include "platform/physics/RaycastHit.h"

namespace Platform {

// Whether queries see trigger colliders.
enum class QueryTriggers { Collide, Ignore };

class Physics {
 public:
  static constexpr int kAllLayers = ~0;

  // The nearest collider along the ray within maxDistance, on a layer in layerMask. A ray
  // that starts inside a collider does not hit that collider. A zero or non-finite
  // direction is logged as an error and hits nothing.
  static std::optional<RaycastHit> Raycast(
      const Vector3& origin, const Vector3& direction,
      float maxDistance = std::numeric_limits<float>::infinity(), int layerMask = kAllLayers,
      QueryTriggers triggers = QueryTriggers::Collide);
};

}  // namespace Platform
