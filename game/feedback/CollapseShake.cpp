// The collapse camera punch.
#include "game/feedback/CollapseShake.h"

#include <algorithm>
#include <cmath>

#include "game/events/GameNames.h"
#include "platform/engine/Runtime.h"
#include "platform/render/RenderWorld.h"
#include "platform/tween/ValueTweens.h"

namespace Talvo::Game {

// Shakes the live camera by writing its shakeOffset from a tween. A collapse event picks the
// camera and strength, then OffsetAt turns the tween's progress into a swing that fades to
// nothing. Rest zeroes the offset and runs on a restart, at the end and on disable, so no camera
// keeps a leftover offset.
Platform::Vector3 CollapseShake::OffsetAt(float u, const Platform::Vector3& full) const {
  u = std::clamp(u, 0.0f, 1.0f);
  const float decay = 1.0f - u;
  // Each vibrato step is half a sine wave. With vibrato 8 and u = 1/16, a is pi/2 and decay
  // 0.9375, so an x punch of 0.25 gives about 0.234.
  const float a = u * static_cast<float>(std::max(vibrato, 1)) * 3.14159265f;
  // Up and down swing at another rate than left and right, so the punch reads as a jolt
  // rather than a slide along one line.
  return {full.x * std::sin(a) * decay, full.y * std::sin(a * 1.5f) * decay,
          full.z * std::sin(a) * decay};
}

void CollapseShake::OnObjectCollapse(Platform::Object*, const CollapseEvent& e) {
  Platform::RenderWorld* world = Platform::RenderWorld::Find(Platform::Runtime::Current());
  Platform::VirtualCamera* camera = world ? world->activeVirtualCamera() : nullptr;
  if (!camera || !(duration > 0)) return;
  running_.Kill();
  // Must come before shaken_ is replaced: if the live camera has changed, the old one would
  // otherwise stay displaced.
  Rest();
  shaken_ = camera;
  full_ = e.name == CollapseNames::Wall ? punch * wallScale : punch;
  // The tween reads its start from here, so a restart begins at 0.
  progress_ = 0;
  running_ = Platform::TweenTo([this] { return progress_; },
                               [this](float u) {
                                 progress_ = u;
                                 if (Platform::VirtualCamera* c = shaken_.get())
                                   c->shakeOffset = OffsetAt(u, full_);
                               },
                               1.0f, duration)
                 .SetEase(Platform::Ease::Linear)
                 .SetLink(this, Platform::LinkBehaviour::CompleteOnDisable)
                 .OnComplete(this, &CollapseShake::Rest);
}

void CollapseShake::Rest() {
  if (Platform::VirtualCamera* c = shaken_.get()) c->shakeOffset = {0, 0, 0};
}

void CollapseShake::OnDisable() {
  running_.Kill();
  Rest();
}

void CollapseShake::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("punch", punch);
  v.Field("duration", duration);
  v.Field("vibrato", vibrato);
  v.Field("wallScale", wallScale);
}

}  // namespace Talvo::Game
