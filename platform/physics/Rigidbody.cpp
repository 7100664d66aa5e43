// Rigid bodies tell the physics world when the colliders below them gain or lose a body.
#include "platform/physics/Rigidbody.h"

#include "platform/engine/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace Platform {

void Rigidbody::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Find(Runtime::Current()))
    world->BodiesChanged(sceneObject());
}

void Rigidbody::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Find(Runtime::Current()))
    world->BodiesChanged(sceneObject());
}

void Rigidbody::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("isKinematic", isKinematic);
}

}  // namespace Platform
