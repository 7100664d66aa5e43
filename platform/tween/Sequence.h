// Sequence: a tween made of other tweens and callbacks placed on one timeline. Tweens
// added to a sequence belong to it from then on and are no longer controlled one by one.
#pragma once

#include <functional>

#include "platform/tween/Tween.h"

namespace Platform {

class Sequence : public Tween {
 public:
  Sequence() = default;
  // An empty sequence on the current runtime's tween system; it plays from the next frame.
  static Sequence Create();

  // At the end of everything placed so far.
  Sequence& Append(Tween tween);
  // At the same start time as the tween appended or inserted last.
  Sequence& Join(Tween tween);
  // At `time` seconds from the sequence's start.
  Sequence& Insert(float time, Tween tween);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float time, std::function<void()> callback);
  // The safe forms: `method` of `owner`, skipped once the owner is destroyed.
  template <class C, class M>
  Sequence& AppendCallback(C* owner, M method) {
    return AppendCallback(Bind(owner, method));
  }
  template <class C, class M>
  Sequence& InsertCallback(float time, C* owner, M method) {
    return InsertCallback(time, Bind(owner, method));
  }
  // As Tween::SetLink, keeping the sequence type for chaining.
  Sequence& SetLink(const Object* owner, LinkBehaviour behaviour = LinkBehaviour::KillOnDestroy) {
    Tween::SetLink(owner, behaviour);
    return *this;
  }
  Sequence& SetLink(const Object& owner, LinkBehaviour behaviour = LinkBehaviour::KillOnDestroy) {
    return SetLink(&owner, behaviour);
  }
  // Empty time at the end, or before everything.
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);

 private:
  friend class TweenSystem;
  using Tween::Tween;
};

}  // namespace Platform
