// GateSealer: the barrier in front of an upgrade gate. Each ball hit on the gate throws
// one barrier piece away, in order; one more hit after the last piece opens the gate.
#pragma once

#include <cstdint>
#include <vector>

#include "game/gates/GateSupport.h"
#include "platform/app/MathTypes.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Platform {
class SceneObject;
}  // namespace Platform

namespace Talvo::Game {

class GateSealer : public Platform::Component {
  PLATFORM_TYPE_NAME(GateSealer)

 public:
  // Thrown one per hit, in this order.
  std::vector<Platform::Ref<Platform::SceneObject>> sealObjects;
  // Spread of a throw.
  float sealObjectThrowForce = 5;
  bool isSealed = true;

  // Called by the sealed gate on every ball hit: throws the next piece, or opens the
  // seal once every piece has been thrown (at once when there are none).
  void CheckSealStateAndThrow();

  int32_t SealObjectCounter() const { return sealObjectCounter; }

  void OnCreate() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  // Jumps the piece to a random point above, beside and behind the sealer over 2 s, then
  // destroys it.
  void Throw(Platform::SceneObject& piece);

  int32_t sealObjectCounter = 0;
  Platform::Vector3 gateScale{1, 1, 1};
  GateSupport::MissingReferences missing_;
};

}  // namespace Talvo::Game
