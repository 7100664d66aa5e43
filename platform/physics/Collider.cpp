// Collider membership in the physics world and the rigid body it moves with.
#include "platform/physics/Collider.h"

#include "platform/app/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace Platform {

Rigidbody* Collider::attachedRigidbody() const {
  // Starts at the collider's own object and climbs to the root. A disabled body is passed over, so
  // an enabled one on a parent is found instead; with none, the result is null.
  for (const SceneObject* o = &sceneObject(); o; o = o->parent()) {
    for (const auto& c : o->components()) {
      auto* body = ComponentCast<Rigidbody>(c.get());
      if (body && body->isActiveAndEnabled()) return body;
    }
  }
  return nullptr;
}

void Collider::Changed() {
  // Out of the world, its volume is built from the fields when it joins.
  if (slot_ >= 0) sceneObject().transform().MarkChanged();
}

void Collider::OnEnable() {
  PhysicsWorld::Current().Add(*this);
}

void Collider::OnDisable() {
  // Find may give null, in which case there is no list to leave.
  if (PhysicsWorld* world = PhysicsWorld::Find(Runtime::Current())) world->Remove(*this);
}

void Collider::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("center", center_);
  v.Field("isTrigger", isTrigger_);
}

}  // namespace Platform
