// Overlap and ray tests of oriented boxes and spheres (separating axes for box pairs,
// closest points for spheres, slabs for rays).
#include "platform/physics/Shapes.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Math.h"

namespace Platform::Shapes {

// Tests world-space boxes and spheres against each other and against rays, working only from the
// volumes passed in and keeping no state between calls. Overlap picks one of three pair tests from
// the two box flags, and Raycast branches on the same flag. The box code projects onto the box's
// axes, so these must be unit length and perpendicular to each other. The aabb fields are written
// here but read by none of the tests, so they must be refreshed after a shape changes.
void UpdateBounds(Volume& v) {
  Vector3 extent;
  if (v.box) {
    // The reach along world axis i is the sum of the three half edges' absolute projections on it.
    // With half extents of 1 and a 45 degree turn about z, the x reach is 0.707 + 0.707 = 1.414.
    for (int i = 0; i < 3; ++i)
      extent[i] = std::abs(v.axis[0][i]) * v.half.x + std::abs(v.axis[1][i]) * v.half.y +
                  std::abs(v.axis[2][i]) * v.half.z;
  } else {
    extent = Vector3(v.radius);
  }
  v.aabbMin = v.center - extent;
  v.aabbMax = v.center + extent;
}

namespace {

bool SphereSphere(const Volume& a, const Volume& b) {
  Vector3 d = a.center - b.center;
  float r = a.radius + b.radius;
  return glm::dot(d, d) <= r * r;
}

bool BoxSphere(const Volume& box, const Volume& sphere) {
  Vector3 d = sphere.center - box.center;
  Vector3 closest = box.center;
  for (int i = 0; i < 3; ++i) {
    // Clamping the offset in the box's frame gives the box point nearest the sphere's centre. A
    // centre inside the box is left unclamped, so the gap is about zero and the pair overlaps.
    float t = std::clamp(glm::dot(d, box.axis[i]), -box.half[i], box.half[i]);
    closest += t * box.axis[i];
  }
  Vector3 gap = sphere.center - closest;
  return glm::dot(gap, gap) <= sphere.radius * sphere.radius;
}

bool BoxBox(const Volume& a, const Volume& b) {
  // Separating-axis test over the 3 + 3 face normals and the 9 edge cross products.
  float R[3][3], absR[3][3];
  constexpr float kEps = 1e-6f;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      R[i][j] = glm::dot(a.axis[i], b.axis[j]);
      absR[i][j] = std::abs(R[i][j]) + kEps;  // parallel edges make a zero cross product
    }
  Vector3 d = b.center - a.center;
  float t[3] = {glm::dot(d, a.axis[0]), glm::dot(d, a.axis[1]), glm::dot(d, a.axis[2])};
  for (int i = 0; i < 3; ++i) {
    float ra = a.half[i];
    float rb = b.half[0] * absR[i][0] + b.half[1] * absR[i][1] + b.half[2] * absR[i][2];
    // The strict comparison keeps boxes that just touch from being separated.
    if (std::abs(t[i]) > ra + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    float ra = a.half[0] * absR[0][j] + a.half[1] * absR[1][j] + a.half[2] * absR[2][j];
    float rb = b.half[j];
    if (std::abs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + rb) return false;
  }
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      // The cross product of the two edges is not normalised: its length scales the distance and
      // both radii alike, so the comparison still holds. For parallel edges all of them shrink to
      // about zero, and kEps keeps rounding noise from reporting a gap.
      float ra = a.half[i1] * absR[i2][j] + a.half[i2] * absR[i1][j];
      float rb = b.half[j1] * absR[i][j2] + b.half[j2] * absR[i][j1];
      float dist = std::abs(t[i2] * R[i1][j] - t[i1] * R[i2][j]);
      if (dist > ra + rb) return false;
    }
  }
  return true;
}

}  // namespace

bool Overlap(const Volume& a, const Volume& b) {
  if (a.box && b.box) return BoxBox(a, b);
  if (a.box) return BoxSphere(a, b);
  if (b.box) return BoxSphere(b, a);
  return SphereSphere(a, b);
}

std::optional<RayResult> Raycast(const Volume& v, const Vector3& origin, const Vector3& direction,
                                 float maxDistance) {
  if (!v.box) {
    Vector3 m = origin - v.center;
    float c = glm::dot(m, m) - v.radius * v.radius;
    if (c < 0) return std::nullopt;  // starts inside the sphere (on it counts as outside)
    float b = glm::dot(m, direction);
    if (b > 0) return std::nullopt;  // outside and pointing away
    // With a unit direction the hit solves t*t + 2*b*t + c = 0, and the smaller root is the entry.
    // From 5 units before the centre of a radius 1 sphere, b = -5, c = 24 and disc = 1, so t = 4.
    float disc = b * b - c;
    if (disc < 0) return std::nullopt;
    float t = -b - std::sqrt(disc);
    if (t > maxDistance) return std::nullopt;
    Vector3 n = (origin + t * direction - v.center) / v.radius;
    return RayResult{t, n};
  }
  // Slabs in the box's own frame.
  Vector3 d = origin - v.center;
  float enter = -INFINITY, exit = INFINITY;
  int enterAxis = -1;
  float enterSign = 0;
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    float o = glm::dot(d, v.axis[i]);
    float dir = glm::dot(direction, v.axis[i]);
    if (std::abs(o) >= v.half[i]) inside = false;  // on a face counts as outside
    // A ray parallel to this slab stays inside it or misses the box; skipping it also avoids a
    // division by zero.
    if (std::abs(dir) < 1e-12f) {
      if (std::abs(o) > v.half[i]) return std::nullopt;
      continue;
    }
    // For half = 1, o = -3 and dir = 1 the slab spans 2 to 4. A negative dir reverses the two,
    // hence the swap.
    float t1 = (-v.half[i] - o) / dir, t2 = (v.half[i] - o) / dir;
    float sign = -1;  // entering through the -half face
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1;
    }
    if (t1 > enter) {
      enter = t1;
      enterAxis = i;
      enterSign = sign;
    }
    exit = std::min(exit, t2);
    // The ray has left one slab before entering another, so it misses.
    if (enter > exit) return std::nullopt;
  }
  // A negative enter means the box lies behind the origin, or the ray starts on a face and points
  // outward.
  if (inside || enterAxis < 0 || enter < 0 || enter > maxDistance) return std::nullopt;
  return RayResult{enter, enterSign * v.axis[enterAxis]};
}

}  // namespace Platform::Shapes
