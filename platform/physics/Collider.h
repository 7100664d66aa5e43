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
  Transient<int32_t> slot_{-1};  // index in the world's collider list, -1 when not in it
  // Changes every time it joins, so that stale contacts are told apart.
  Transient<uint32_t> registration_;

 public:
  Collider() = default;
  // A copy takes the settings; it joins the physics world when it is enabled itself.

  // Centre of the volume in the object's local space.
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center) {
    center_ = center;
    Changed();
  }
  // A trigger reports objects entering and leaving it instead of being solid.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger) {
    isTrigger_ = trigger;
    Changed();
  }

  void Reflect(Visitor& v) override;

  virtual ColliderShape shape() const = 0;
  // The rigid body this collider moves with: the nearest live one on its object or above.
  Rigidbody* attachedRigidbody() const;

  // Joining and leaving the physics world; a collider that leaves ends its contacts
  // without leave notifications.
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The fields change only through setters, which tell the physics world through the
  // object's transform (its change journal): nothing compares every collider's fields.
  void Changed();

 private:
  Vector3 center_{0, 0, 0};
  bool isTrigger_ = false;
};

}  // namespace Platform
