// Collider: the volume of a scene object for trigger contacts and ray casts, at the
// object's world pose and lossy scale. Box and sphere colliders derive from it.
#pragma once

#include <cstdint>

#include "platform/app/MathTypes.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transient.h"

namespace Platform {

class Rigidbody;

enum class ColliderShape : uint8_t { Box, Sphere };

class Collider : public Component {
  friend class PhysicsWorld;
  // Ahead of the public fields, so that those and a derived class's size or radius lie
  // together: every ray cast compares them with what the collider's volume was built from.
  Transient<int32_t> slot_{-1};  // index in the world's collider list, -1 when not in it
  // Changes every time it joins, so that stale contacts are told apart.
  Transient<uint32_t> registration_;

 public:
  Collider() = default;
  // A copy takes the settings; it joins the physics world when it is enabled itself.

  // Centre of the volume in the object's local space.
  Vector3 center{0, 0, 0};
  // A trigger reports objects entering and leaving it instead of being solid.
  bool isTrigger = false;

  void Reflect(Visitor& v) override;

  virtual ColliderShape shape() const = 0;
  // The rigid body this collider moves with: the nearest live one on its object or above.
  Rigidbody* attachedRigidbody() const;

  // Joining and leaving the physics world; a collider that leaves ends its contacts
  // without leave notifications.
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Platform
