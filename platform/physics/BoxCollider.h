// BoxCollider: a box of `size` around `center`, turned with its object (an oriented box).
#pragma once

#include "platform/physics/Collider.h"

namespace Platform {

class BoxCollider : public Collider {
  PLATFORM_TYPE_NAME(BoxCollider)

 public:
  BoxCollider() = default;
  explicit BoxCollider(const Vector3& size, bool trigger = false) : size_(size) {
    SetIsTrigger(trigger);
  }
  ColliderShape shape() const override { return ColliderShape::Box; }

  // Full edge lengths in local space, before the object's scale.
  const Vector3& size() const { return size_; }
  void SetSize(const Vector3& size) {
    size_ = size;
    Changed();
  }

  void Reflect(Visitor& v) override;

 private:
  Vector3 size_{1, 1, 1};
};

}  // namespace Platform
