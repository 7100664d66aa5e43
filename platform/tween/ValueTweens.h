// Tweens of plain values through a getter and a setter, and the fade of anything with an
// alpha (UI canvas groups, images) without this library knowing the UI.
#pragma once

#include <concepts>
#include <functional>
#include <type_traits>

#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"

namespace Platform {

// Tweens from the getter's value when it starts to `end`, writing through the setter
// every frame. Without a target it runs until it ends or is killed: give it one with
// SetTarget when the setter writes into an object that may be destroyed.
Tween TweenTo(std::function<float()> getter, std::function<void(float)> setter, float end,
              float duration);

// Anything whose opacity reads as alpha() and is set with SetAlpha(float).
template <class T>
concept AlphaTarget = requires(T& t, float a) {
  { t.alpha() } -> std::convertible_to<float>;
  t.SetAlpha(a);
};

// Fades the alpha to `end`. When the target is an engine object the tween belongs to it
// (destroying it ends the fade, and KillTweens finds it).
template <AlphaTarget T>
Tween DOFade(T& target, float end, float duration) {
  T* p = &target;
  Tween t = TweenTo([p] { return static_cast<float>(p->alpha()); },
                    [p](float a) { p->SetAlpha(a); }, end, duration);
  if constexpr (std::is_base_of_v<Object, T>) t.SetTarget(static_cast<const Object*>(p));
  return t;
}

}  // namespace Platform
