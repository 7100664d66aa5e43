// Virtual cameras: the pose each would give the main camera.
#include "platform/render/VirtualCamera.h"

#include "platform/render/RenderWorld.h"

namespace Platform {

Vector3 VirtualCamera::DesiredPosition() const {
  if (SceneObject* target = follow.get()) return target->transform().position() + followOffset;
  return transform().position();
}

Quaternion VirtualCamera::DesiredRotation() const {
  if (SceneObject* target = lookAt.get()) {
    Vector3 dir = target->transform().position() - DesiredPosition();
    if (glm::dot(dir, dir) > 1e-12f) {
      // quatLookAtLH builds the rotation whose +z is `dir` in a left-handed frame.
      Vector3 up(0, 1, 0);
      if (std::abs(glm::dot(glm::normalize(dir), up)) > 0.9999f) up = Vector3(0, 0, 1);
      return glm::quatLookAtLH(glm::normalize(dir), up);
    }
  }
  return transform().rotation();
}

void VirtualCamera::OnEnable() {
  RenderWorld::Current().Add(*this);
}

void VirtualCamera::OnDisable() {
  if (RenderWorld* world = RenderWorld::Find(Runtime::Current())) world->Remove(*this);
}

void VirtualCamera::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("priority", priority);
  v.Field("fieldOfView", fieldOfView);
  v.Field("follow", follow);
  v.Field("followOffset", followOffset);
  v.Field("lookAt", lookAt);
}

}  // namespace Platform
