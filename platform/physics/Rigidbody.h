// Rigidbody: marks an object (and the colliders on it and below it) as moving, which is
// what lets its colliders raise trigger notifications. The engine simulates no forces or
// collision response; bodies move by their transforms, tweens or game code.
#pragma once

#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"

namespace Platform {

class Rigidbody : public Component {
  PLATFORM_TYPE_NAME(Rigidbody)

 public:
  Rigidbody() = default;
  explicit Rigidbody(bool kinematic) : isKinematic(kinematic) {}

  // Moved only by its transform. Both kinds raise trigger notifications alike here,
  // since nothing applies forces; the flag is kept for data and a future solver.
  bool isKinematic = false;

  void Reflect(Visitor& v) override;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Platform
