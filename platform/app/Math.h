// Vector, quaternion and colour types of the engine, on top of glm.
// Coordinates are left-handed, y up, z forward; Euler angles are in degrees and
// apply z, then x, then y (roll, pitch, yaw), as the game's data is written.
#pragma once

#include "platform/app/MathTypes.h"

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Platform {

namespace Math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

inline Quaternion Identity() { return Quaternion(1, 0, 0, 0); }

// Rotation from Euler degrees: z first, then x, then y.
inline Quaternion Euler(float x, float y, float z) {
  Quaternion qx = glm::angleAxis(x * kDeg2Rad, Vector3(1, 0, 0));
  Quaternion qy = glm::angleAxis(y * kDeg2Rad, Vector3(0, 1, 0));
  Quaternion qz = glm::angleAxis(z * kDeg2Rad, Vector3(0, 0, 1));
  return qy * qx * qz;
}
inline Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

// Euler degrees in [0, 360) of a rotation, inverse of Euler() (pitch limited to ±90).
Vector3 EulerAngles(const Quaternion& q);

inline Quaternion AngleAxis(float degrees, const Vector3& axis) {
  return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

// Angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);

inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

bool Approximately(float a, float b, float epsilon = 1e-5f);

}  // namespace Math
}  // namespace Platform
