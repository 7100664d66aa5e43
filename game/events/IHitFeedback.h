// IHitFeedback: what answers a thrown ball's hit with a burst and a sound. The ball finds
// it through the interface bus, so the catapult needs nothing of the feedback's code.
#pragma once

#include "platform/app/MathTypes.h"
#include "platform/engine/Component.h"

namespace Talvo::Game {

class IHitFeedback {
 public:
  virtual ~IHitFeedback() = default;
  // `hit` is the component that took the hit; `where` the ball's world position.
  virtual void OnBallHit(const Platform::Component& hit, const Platform::Vector3& where) = 0;
};

}  // namespace Talvo::Game
