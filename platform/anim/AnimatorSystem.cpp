// The per-runtime animator pass in the tween phase.
#include "platform/anim/AnimatorSystem.h"

#include "platform/anim/Animator.h"
#include "platform/engine/Errors.h"

namespace Platform {

AnimatorSystem& AnimatorSystem::Of(Runtime& runtime) {
  return runtime.Service<AnimatorSystem>();
}
AnimatorSystem* AnimatorSystem::Find(Runtime& runtime) {
  return runtime.FindService<AnimatorSystem>();
}

AnimatorSystem::AnimatorSystem(Runtime& runtime) : runtime_(runtime) {
  runtime_.AddSystem(FramePhase::Tweens, this, SystemOrder::Animators);
}

AnimatorSystem::~AnimatorSystem() {
  if (Runtime::TryCurrent() == &runtime_) runtime_.RemoveSystem(this);
}

void AnimatorSystem::Remove(Animator& animator) {
  for (auto it = animators_.begin(); it != animators_.end(); ++it) {
    if (*it == &animator) {
      animators_.erase(it);
      return;
    }
  }
}

void AnimatorSystem::Step(FramePhase phase) {
  if (phase != FramePhase::Tweens) return;
  const float dt = runtime_.time().deltaTime;
  // A pose write may disable another animator, so the walk is over a copy; the copy's
  // storage is kept from frame to frame.
  batch_.assign(animators_.begin(), animators_.end());
  for (Animator* a : batch_) {
    if (!IsAlive(a) || !a->isActiveAndEnabled()) continue;
    try {
      a->Advance(dt);
    } catch (...) {
      ReportException("the animator", a->name(), std::current_exception());
    }
  }
}

}  // namespace Platform
