// The shared pieces of the destructible targets.
#include "game/targets/TargetEffects.h"

#include "core/Utility/NumberText.h"
#include "game/runner/GroundCheck.h"
#include "platform/engine/ObjectOps.h"
#include "platform/tween/TransformTweens.h"

namespace Talvo::Game::TargetEffects {

using Platform::Vector3;

// Gives the targets their common reactions: a punch on each hit, a number on a label, a held
// object set loose and an effect copy that removes itself. The functions keep no state of their
// own; the caller owns the running tween and passes it back in on the next hit. Release relies on
// LevelOf, which climbs the parents to the topmost one, to find a new parent outside the target.
Platform::Transform* LevelOf(const Platform::SceneObject& owner) {
  Platform::SceneObject* root = owner.parent();
  if (!root) return nullptr;
  while (root->parent()) root = root->parent();
  return &root->transform();
}

void Punch(Platform::Tween& running, Platform::Transform& target, const Vector3& restScale) {
  // Without finishing the old punch, quick hits would start from a half-stretched scale and the
  // target could drift away from its rest size.
  running.Kill(true);
  running = Platform::DOPunchScale(target, restScale * 0.2f, 0.1f, 7, 0.4f);
}

void ShowNumber(Platform::TextLabel* label, int32_t value) {
  if (label) label->SetText(Hestor::Common::Utility::NumberText::Integer(value));
}

void SetLabelVisible(Platform::TextLabel* label, bool visible) {
  // Acts only on a real change, so a caller may ask for the same state every frame.
  if (label && label->sceneObject().activeSelf() != visible) label->sceneObject().SetActive(visible);
}

bool Release(Platform::SceneObject& held, const Platform::SceneObject& owner) {
  // Out of the target but still under the level, so that it goes when the level does.
  held.transform().SetParent(LevelOf(owner), true);
  // Looked up after the move, so an object without a ground check is still set loose.
  auto* check = held.GetComponent<GroundCheck>();
  if (!check) return false;
  check->SetEnabled(true);
  return true;
}

Platform::SceneObject* SpawnTimed(const Platform::Ref<Platform::SceneObject>& effect,
                                  const Vector3& position, const Platform::Quaternion& rotation,
                                  float lifetime) {
  Platform::SceneObject* source = effect.get();
  if (!source) return nullptr;
  Platform::SceneObject& copy = Platform::Instantiate(*source, position, rotation);
  Platform::Destroy(copy, lifetime);
  return &copy;
}

}  // namespace Talvo::Game::TargetEffects
