// BoxCollider: a box of `size` around `center`, turned with its object (an oriented box).
#pragma once

#include "platform/physics/Collider.h"

namespace Platform {

class BoxCollider : public Collider {
  PLATFORM_TYPE_NAME(BoxCollider)

 public:
  BoxCollider() = default;
  explicit BoxCollider(const Vector3& size_, bool trigger = false) : size(size_) {
    isTrigger = trigger;
  }
  ColliderShape shape() const override { return ColliderShape::Box; }

  // Full edge lengths in local space, before the object's scale.
  Vector3 size{1, 1, 1};

  void Reflect(Visitor& v) override;
};

}  // namespace Platform
