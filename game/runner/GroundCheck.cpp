// The downward probe and the fall.
#include "game/runner/GroundCheck.h"

#include <optional>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"

// Probes downward every frame and lowers the object while the gap to the floor is too large.
void GroundCheck::Update() {
  Platform::Transform& t = transform();
  const Platform::Vector3 origin = t.position();
  // Trigger volumes (fill-gate areas, pick-ups) are not floors.
  std::optional<Platform::RaycastHit> hit =
      Platform::Physics::Raycast(origin, Platform::Vector3(0, -1, 0), raycastDistance,
                                 Platform::Physics::kAllLayers, Platform::QueryTriggers::Ignore);
  // With no floor inside the probe's length the object stays where it is and isFalling keeps its
  // last value.
  if (!hit) return;
  // The comparison is strict: with a threshold of 0.5, a gap of 0.8 falls while a gap of exactly
  // 0.5 rests.
  isFalling = origin.y - hit->point.y > minDistanceToFall;
  if (isFalling) t.Translate(Platform::Vector3(0, -fallSpeed * Platform::Time::deltaTime(), 0));
}

void GroundCheck::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("raycastDistance", raycastDistance);
  v.Field("minDistanceToFall", minDistanceToFall);
  v.Field("fallSpeed", fallSpeed);
}
