// SphereCollider: a sphere around `center`; its radius grows with the largest axis of the
// object's lossy scale, so it stays a sphere under uneven scale.
#pragma once

#include "platform/physics/Collider.h"

namespace Platform {

class SphereCollider : public Collider {
  PLATFORM_TYPE_NAME(SphereCollider)

 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius_, bool trigger = false) : radius(radius_) {
    isTrigger = trigger;
  }
  ColliderShape shape() const override { return ColliderShape::Sphere; }

  float radius = 0.5f;

  void Reflect(Visitor& v) override;
};

}  // namespace Platform
