// Small pieces the destructible targets share: the hit punch, number labels, dropping a
// held object to the floor and timed copies of effect templates.
#pragma once

#include <cstdint>

#include "platform/app/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/render/TextLabel.h"
#include "platform/tween/Tween.h"

namespace Platform {
class SceneObject;
}  // namespace Platform

namespace Talvo::Game::TargetEffects {

// Stops the punch still running on `target` (jumping it to its end) and starts the hit
// punch: 0.2 × `restScale` over 0.1 s, vibrato 7, elasticity 0.4. `running` keeps the
// handle for the next hit.
void Punch(Platform::Tween& running, Platform::Transform& target, const Platform::Vector3& restScale);

// The decimal text of `value` on `label`, if the label is set.
void ShowNumber(Platform::TextLabel* label, int32_t value);

// Shows or hides the scene object a label sits on.
void SetLabelVisible(Platform::TextLabel* label, bool visible);

// Where whatever `owner` sets loose goes: the root of the hierarchy `owner` sits in (the
// level it belongs to), or null (the scene root) when `owner` is a root itself, since an
// owner that collapses destroys itself and all below it. Never the scene root otherwise:
// the scene outlives the level, and what is left at its root piles up level after level.
Platform::Transform* LevelOf(const Platform::SceneObject& owner);

// Moves `held` out of `owner` (the target holding it) to LevelOf(owner), keeping its world
// pose, and switches on its ground check so that it drops to the floor. Returns false when
// it carries no ground check.
bool Release(Platform::SceneObject& held, const Platform::SceneObject& owner);

// A copy of an effect template at a pose, destroyed `lifetime` seconds later; null (and
// nothing made) when the template is not set.
Platform::SceneObject* SpawnTimed(const Platform::Ref<Platform::SceneObject>& effect,
                                  const Platform::Vector3& position,
                                  const Platform::Quaternion& rotation, float lifetime);

}  // namespace Talvo::Game::TargetEffects
