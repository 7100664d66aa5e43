// GroundCheck: lets a released object (a statue's collectible, say) drop to the floor.
// Each frame it probes straight down and falls while the floor it finds is further below
// than minDistanceToFall. Collapsing targets enable it; it is disabled until then.
#pragma once

#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeName.h"

class GroundCheck : public Platform::Component {
  PLATFORM_TYPE_NAME(GroundCheck)

 public:
  // Length of the downward probe.
  float raycastDistance = 0.1f;
  // Height above the probed floor beyond which the object falls.
  float minDistanceToFall = 0.5f;
  // Units per second.
  float fallSpeed = 5;

  bool IsFalling() const { return isFalling; }

  void Update() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  bool isFalling = false;
};
