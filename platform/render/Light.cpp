// The directional light and its registration with the render world.
#include "platform/render/Light.h"

#include "platform/app/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/RenderWorld.h"

namespace Platform {

Vector3 Light::direction() const {
  return transform().forward();
}

void Light::OnEnable() {
  RenderWorld::Current().Add(*this);
}

void Light::OnDisable() {
  if (RenderWorld* world = RenderWorld::Find(Runtime::Current())) world->Remove(*this);
}

void Light::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("color", color);
  v.Field("intensity", intensity);
}

}  // namespace Platform
