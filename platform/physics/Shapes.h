// The world-space volumes the physics world tests: oriented boxes and spheres, their
// overlap tests and ray intersections.
#pragma once

#include <optional>

#include "platform/app/MathTypes.h"

namespace Platform::Shapes {

struct Volume {
  bool box = true;
  Vector3 center{0, 0, 0};
  Vector3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // box axes (unit, world)
  Vector3 half{0.5f, 0.5f, 0.5f};                       // box half extents along them
  float radius = 0.5f;                                  // sphere
  Vector3 aabbMin{0, 0, 0};
  Vector3 aabbMax{0, 0, 0};
};

// Fills the axis-aligned bounds from the shape.
void UpdateBounds(Volume& v);

// Touching counts as overlapping.
bool Overlap(const Volume& a, const Volume& b);

struct RayResult {
  float distance;
  Vector3 normal;
};
// Where a ray (unit direction) enters the volume within maxDistance; none when it misses
// or starts inside.
std::optional<RayResult> Raycast(const Volume& v, const Vector3& origin, const Vector3& direction,
                                 float maxDistance);

}  // namespace Platform::Shapes
