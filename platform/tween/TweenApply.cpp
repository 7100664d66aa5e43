// Writing a tween's value: through a float tween's setter, or into a transform as the
// tween's kind says (the kinds are in TransformTweens.cpp).
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Log.h"
#include "platform/engine/Errors.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/TweenMath.h"

namespace Platform {

using namespace TweenDetail;

void TweenSystem::Apply(uint32_t index, float e) {
  Record& r = records_[index];
  if (r.kind == Kind::Float) {
    const uint32_t generation = r.generation;
    std::function<void(float)> setter = std::move(cold_[index].setter);
    if (!setter) return;
    float value = Mix(r.from.x, r.to.x, e);
    bool ok = true;
    ++busy_;
    try {
      setter(value);
    } catch (...) {
      ok = false;
      Report(index, "a tween setter", std::current_exception());
    }
    --busy_;
    if (!Alive(index, generation)) return;
    cold_[index].setter = std::move(setter);
    if (!ok) Kill(index, false);  // it would fail again every frame
    return;
  }
  if (r.kind != Kind::Transform) return;
  if (Transform* t = TransformOf(r.subject)) r.transformKind->apply(r, *t, e);
}

}  // namespace Platform
