// Where a contact shadow falls, and the render world's list of them.
#include "platform/render/ContactShadow.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/Visitor.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/RenderWorld.h"

namespace Platform {

bool ContactShadow::CurrentBlob(Blob& out) const {
  const Vector3 p = transform().position();
  const float height = p.y - groundHeight;
  // A little below the ground still counts (a wheel sunk into the track's top).
  if (!(height > -0.5f) || !(fadeHeight > 0) || height >= fadeHeight) return false;
  const float rise = std::clamp(height / fadeHeight, 0.0f, 1.0f);
  const Vector3 scale = transform().lossyScale();
  const float size = radius * std::max(std::abs(scale.x), std::abs(scale.z));
  out.centre = {p.x, groundHeight, p.z};
  out.radius = size * (1 - 0.4f * rise);
  out.alpha = std::clamp(opacity, 0.0f, 1.0f) * (1 - rise) * (1 - rise);
  return out.radius > 0 && out.alpha > 0.004f;
}

void ContactShadow::OnEnable() {
  RenderWorld::Current().Add(*this);
}

void ContactShadow::OnDisable() {
  if (RenderWorld* world = RenderWorld::Find(Runtime::Current())) world->Remove(*this);
}

void ContactShadow::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("radius", radius);
  v.Field("opacity", opacity);
  v.Field("groundHeight", groundHeight);
  v.Field("fadeHeight", fadeHeight);
}

}  // namespace Platform
