// The back-and-forth mover.
#include "game/runner/BackAndForthMovement.h"

#include "platform/app/Math.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Talvo::Game {

// Shuttles the object between the position it has at start and a point offset from it in x and z.
// OnStart fixes both ends, so it has to run before the first Update. Update either counts down
// waitTimer or moves toward the current end; arrival flips movingToEnd and refills the timer.
void BackAndForthMovement::OnStart() {
  startPosition = transform().position();
  endPosition = startPosition + Platform::Vector3(xOffSet, 0, zOffSet);
}

void BackAndForthMovement::Update() {
  const float dt = Platform::Time::deltaTime();
  if (waitTimer > 0) {
    waitTimer -= dt;
    return;
  }
  Platform::Transform& t = transform();
  const Platform::Vector3 target = movingToEnd ? endPosition : startPosition;
  const Platform::Vector3 position = t.position();
  const Platform::Vector3 toTarget = target - position;
  const float remaining = glm::length(toTarget);
  const float step = moveSpeed * dt;
  // Snapping when the step covers the rest prevents overshoot: at speed 5 and a 0.02 s frame the
  // step is 0.1, so a remaining 0.06 lands on the target. The zero test keeps the division from
  // running on a zero length even if the step is negative.
  const Platform::Vector3 moved =
      remaining <= step || remaining == 0 ? target : position + toTarget / remaining * step;
  t.SetPosition(moved);
  if (glm::length(target - moved) < 0.01f) {
    movingToEnd = !movingToEnd;
    waitTimer = waitTime;
  }
}

void BackAndForthMovement::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("moveSpeed", moveSpeed);
  v.Field("xOffSet", xOffSet);
  v.Field("zOffSet", zOffSet);
  v.Field("waitTime", waitTime);
}

}  // namespace Talvo::Game
