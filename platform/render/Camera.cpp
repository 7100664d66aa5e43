// Camera matrices and the main-camera lookup.
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/RenderWorld.h"

namespace Platform {

// Builds the view and projection matrices and runs a world point through both to find its pixel
// position. A camera joins the current render world in OnEnable and leaves it in OnDisable, and
// main() asks that world for its choice. Lookup and removal go through Find and accept that there
// is no render world.
Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  // Only position and rotation enter, so scale on the object does not distort the view.
  Matrix4x4 world = glm::translate(Matrix4x4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(world);
}

namespace {

// How much taller than framed the view must be to keep the framed width: 1 on screens
// at least as wide as the reference.
float HeightGrowth(float referenceAspect, float aspect) {
  if (!(referenceAspect > 0) || !(aspect > 0) || aspect >= referenceAspect) return 1;
  return referenceAspect / aspect;
}

}  // namespace

float Camera::VerticalFieldOfView(float aspect) const {
  const float growth = HeightGrowth(referenceAspect, aspect);
  if (growth == 1) return fieldOfView;
  const float half = std::atan(std::tan(fieldOfView * 0.5f * Math::kDeg2Rad) * growth);
  // Never a fisheye, however narrow the screen.
  return std::min(2 * half * Math::kRad2Deg, 150.0f);
}

float Camera::OrthographicHalfHeight(float aspect) const {
  return orthographicSize * HeightGrowth(referenceAspect, aspect);
}

Matrix4x4 Camera::ProjectionMatrix(float aspect) const {
  if (!(aspect > 0)) aspect = 1;
  if (orthographic) {
    float h = OrthographicHalfHeight(aspect), w = h * aspect;
    return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspectiveLH_NO(VerticalFieldOfView(aspect) * Math::kDeg2Rad, aspect, nearClipPlane,
                               farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world, float width, float height) const {
  Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
  Vector4 clip = ProjectionMatrix(height > 0 ? width / height : 1.0f) * view;
  // A point on the camera's plane has no screen position; keep it far off screen.
  const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
  // Maps -1..1 to 0..width, so 0 lands at half the width. Behind a perspective camera w is
  // negative and x and y come out mirrored, so check the sign of z before using them.
  return {(clip.x / w * 0.5f + 0.5f) * width, (clip.y / w * 0.5f + 0.5f) * height, view.z};
}

Camera* Camera::main() {
  Runtime* runtime = Runtime::TryCurrent();
  if (!runtime) return nullptr;
  RenderWorld* world = RenderWorld::Find(*runtime);
  return world ? world->mainCamera() : nullptr;
}

void Camera::OnEnable() {
  RenderWorld::Current().Add(*this);
}

void Camera::OnDisable() {
  if (RenderWorld* world = RenderWorld::Find(Runtime::Current())) world->Remove(*this);
}

void Camera::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("fieldOfView", fieldOfView);
  v.Field("nearClipPlane", nearClipPlane);
  v.Field("farClipPlane", farClipPlane);
  v.Field("orthographic", orthographic);
  v.Field("orthographicSize", orthographicSize);
  v.Field("backgroundColor", backgroundColor);
  v.Field("depth", depth);
  v.Field("referenceAspect", referenceAspect);
}

}  // namespace Platform
