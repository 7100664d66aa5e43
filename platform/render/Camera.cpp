// Camera matrices and the main-camera lookup.
#include "platform/render/Camera.h"

#include "platform/app/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/RenderWorld.h"

namespace Platform {

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  Matrix4x4 world = glm::translate(Matrix4x4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(world);
}

Matrix4x4 Camera::ProjectionMatrix(float aspect) const {
  if (!(aspect > 0)) aspect = 1;
  if (orthographic) {
    float h = orthographicSize, w = orthographicSize * aspect;
    return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspectiveLH_NO(fieldOfView * Math::kDeg2Rad, aspect, nearClipPlane, farClipPlane);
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

}  // namespace Platform
