// HitOnTimer: timed hits on a list of targets.
#include "game/targets/HitOnTimer.h"

#include "game/events/ContactInterfaces.h"
#include "game/events/IHittable.h"
#include "platform/engine/ObjectOps.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"

namespace Talvo::Game {

// Deals hits on a clock: Update waits for the due time, then calls HitNext up to hitsPerRound
// times, and each call rebuilds the candidate list through Gather before picking one. The cursor
// survives between calls and rounds, which is what makes the hits go round the targets in turn.
// OnStart sets the first due time from the current game time.
void HitOnTimer::OnStart() { next_ = Platform::Time::time() + startDelay; }

// Rebuilt for each hit because children can appear or vanish at run time. The order is fixed,
// targets first and then children; an object named in both lists gets two turns.
void HitOnTimer::Gather() {
  candidates_.clear();
  for (const auto& target : targets)
    if (Platform::SceneObject* object = target.get()) candidates_.push_back(object);
  for (const auto& parent : childrenOf) {
    Platform::SceneObject* object = parent.get();
    if (!object) continue;
    for (const auto& child : object->children()) candidates_.push_back(child.get());
  }
}

bool HitOnTimer::HitNext() {
  Gather();
  for (size_t tried = 0; tried < candidates_.size(); ++tried) {
    // The list may have shrunk since the last hit, so the cursor is wrapped again: 5 in a list of
    // 4 becomes 1. With an empty list the loop body never runs, so there is no modulo by zero.
    Platform::SceneObject* target = candidates_[cursor_ % candidates_.size()];
    // Moved on before the checks, so a skipped target is not tried twice in one search.
    cursor_ = (cursor_ + 1) % candidates_.size();
    if (!Platform::IsAlive(target) || !target->activeInHierarchy()) continue;
    IHittable* hittable = ContactInterfaces::Find<IHittable>(*target);
    // The target's own collider decides whether balls still reach it.
    auto* collider = target->GetComponent<Platform::Collider>();
    if (!hittable || (collider && !collider->isActiveAndEnabled())) continue;
    hittable->OnHit(power);
    ++hits_;
    return true;
  }
  return false;
}

void HitOnTimer::Update() {
  // An interval of zero or less switches the timer off.
  if (interval <= 0 || Platform::Time::time() < next_) return;
  // Counted from now, not from the missed due time, so a long frame is not made up for with extra
  // rounds.
  next_ = Platform::Time::time() + interval;
  for (int32_t i = 0; i < hitsPerRound; ++i)
    if (!HitNext()) break;
}

void HitOnTimer::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("targets", targets);
  v.Field("childrenOf", childrenOf);
  v.Field("power", power);
  v.Field("interval", interval);
  v.Field("startDelay", startDelay);
  v.Field("hitsPerRound", hitsPerRound);
}

}  // namespace Talvo::Game
