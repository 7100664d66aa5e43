// GateSealer: barrier pieces thrown off one per hit.
#include "game/gates/GateSealer.h"

#include <string>

#include "platform/app/Random.h"
#include "platform/engine/ObjectOps.h"
#include "platform/tween/TransformTweens.h"

namespace Talvo::Game {

// Counts hits on a barrier and throws off one piece per hit, walking through sealObjects from the
// front; the hit that finds the counter at the list's end clears isSealed instead. The counter
// moves on at once, without waiting for the flying piece, which its own tween destroys on landing.
void GateSealer::OnCreate() {
  gateScale = transform().localScale();
}

void GateSealer::CheckSealStateAndThrow() {
  // With three pieces, hits one to three throw indices 0 to 2, and the fourth finds 3 == 3 and
  // opens the seal.
  if (sealObjectCounter == static_cast<int32_t>(sealObjects.size())) {
    isSealed = false;
    return;
  }
  const auto index = static_cast<size_t>(sealObjectCounter);
  const Platform::Ref<Platform::SceneObject>& piece = sealObjects[index];
  if (piece) {
    Throw(*piece);
  } else if (!GateSupport::WasSet(piece)) {
    // A hole in the list still counts as a piece, so the hits needed stay as designed.
    missing_.Report(*this, "throw a seal piece of",
                    "GateSealer.sealObjects[" + std::to_string(index) + "]");
  }
  ++sealObjectCounter;
}

void GateSealer::Throw(Platform::SceneObject& piece) {
  const float force = sealObjectThrowForce;
  // At the default force of 5 the landing offset is x -5 to 5, y 2.5 to 5 and z -5 to -1.
  const float x = Platform::Random::Range(-force, force);
  const float y = Platform::Random::Range(force / 2, force);
  const float z = Platform::Random::Range(-force, -1.0f);
  const Platform::Vector3 end = transform().position() + Platform::Vector3(x, y, z);
  Platform::Ref<Platform::SceneObject> target(piece);
  Platform::DOJump(piece.transform(), end, 5, 1, 2)
      .SetLink(this)
      .SetEase(Platform::Ease::OutQuad)
      .OnComplete([target] {
        // The piece may have been destroyed during the flight, so the reference is tested first.
        if (target) Platform::Destroy(target.get());
      });
}

void GateSealer::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("sealObjects", sealObjects);
  v.Field("sealObjectThrowForce", sealObjectThrowForce);
  v.Field("isSealed", isSealed);
}

}  // namespace Talvo::Game
