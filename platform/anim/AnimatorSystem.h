// AnimatorSystem: advances every live Animator of one runtime once per frame, in the
// tween phase (after Update and the routines, before LateUpdate).
#pragma once

#include <vector>

#include "platform/engine/Runtime.h"

namespace Platform {

class Animator;

class AnimatorSystem final : public FrameSystem {
 public:
  static AnimatorSystem& Of(Runtime& runtime);
  static AnimatorSystem* Find(Runtime& runtime);

  explicit AnimatorSystem(Runtime& runtime);
  ~AnimatorSystem() override;
  AnimatorSystem(const AnimatorSystem&) = delete;
  AnimatorSystem& operator=(const AnimatorSystem&) = delete;

  void Add(Animator& animator) { animators_.push_back(&animator); }
  void Remove(Animator& animator);
  const std::vector<Animator*>& animators() const { return animators_; }

  void Step(FramePhase phase) override;

 private:
  Runtime& runtime_;
  std::vector<Animator*> animators_;
  std::vector<Animator*> batch_;
};

}  // namespace Platform
