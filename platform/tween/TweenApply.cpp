// Writing a tween's value: through a float tween's setter or into a transform, per kind.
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
  if (Transform* t = TransformOf(r.subject)) ApplyToTransform(r, *t, e);
}

void TweenSystem::ApplyToTransform(const Record& r, Transform& transform, float e) {
  Transform* t = &transform;
  switch (r.kind) {
    case Kind::Move:
    case Kind::LocalMove: {
      Vector3 v = Mix(V3(r.from), V3(r.to), e);
      if (r.snapping) v = Snap(v);
      WritePosition(*t, v, r.kind == Kind::Move);
      break;
    }
    case Kind::MoveAxis:
    case Kind::LocalMoveAxis: {
      // Only this axis is written; the others keep whatever moved them this frame.
      bool world = r.kind == Kind::MoveAxis;
      Vector3 p = world ? t->position() : t->localPosition();
      float v = Mix(r.from.x, r.to.x, e);
      p[r.axis] = r.snapping ? std::round(v) : v;
      WritePosition(*t, p, world);
      break;
    }
    case Kind::Jump:
    case Kind::LocalJump: {
      Vector3 v = Mix(V3(r.from), V3(r.to), e);
      // Each jump is a parabola over the straight line, peaking at the jump power.
      float jumps = std::max(1.0f, r.extra);
      float x = e * jumps;
      float s = x - std::floor(x);
      if (e >= 1) s = 0;
      v.y += r.power * 4 * s * (1 - s);
      if (r.snapping) v = Snap(v);
      WritePosition(*t, v, r.kind == Kind::Jump);
      break;
    }
    case Kind::Rotate:
    case Kind::LocalRotate: {
      Quaternion q = e >= 1 ? Q(r.to) : glm::slerp(Q(r.from), Q(r.to), e);
      if (r.kind == Kind::Rotate) {
        t->SetRotation(q);
      } else {
        t->SetLocalRotation(q);
      }
      break;
    }
    case Kind::RotateEuler:
    case Kind::LocalRotateEuler: {
      Quaternion q = Math::Euler(Mix(V3(r.from), V3(r.to), e));
      if (r.kind == Kind::RotateEuler) {
        t->SetRotation(q);
      } else {
        t->SetLocalRotation(q);
      }
      break;
    }
    case Kind::Scale:
      t->SetLocalScale(Mix(V3(r.from), V3(r.to), e));
      break;
    case Kind::PunchScale: {
      // A swing that decays linearly to nothing: `power` swings over the duration, the
      // ones back past the start scaled by the elasticity. Zero at both ends, so the
      // scale returns exactly to where it began.
      float wave = std::sin(Math::kPi * r.power * e);
      if (wave < 0) wave *= r.extra;
      float amount = (1 - e) * wave;
      t->SetLocalScale(e >= 1 ? V3(r.from) : V3(r.from) + V3(r.to) * amount);
      break;
    }
    case Kind::Float:
    case Kind::Sequence:
      break;
  }
}

}  // namespace Platform
