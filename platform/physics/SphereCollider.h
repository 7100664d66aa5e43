// SphereCollider: a sphere around `center`; its radius grows with the largest axis of the
// object's lossy scale, so it stays a sphere under uneven scale.
#pragma once

#include "platform/physics/Collider.h"

namespace Platform {

class SphereCollider : public Collider {
  PLATFORM_TYPE_NAME(SphereCollider)

 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius, bool trigger = false) : radius_(radius) {
    SetIsTrigger(trigger);
  }
  ColliderShape shape() const override { return ColliderShape::Sphere; }

  float radius() const { return radius_; }
  void SetRadius(float radius) {
    radius_ = radius;
    Changed();
  }

  void Reflect(Visitor& v) override;

 private:
  float radius_ = 0.5f;
};

}  // namespace Platform
