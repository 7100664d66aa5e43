// SpoonManager: the catapult spoon's size (a blend-shape weight on its mesh) and its
// active cups; the "Size" upgrade grows both. Sits on the spoon's scene object.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/EventBus/EventSubscription.h"
#include "game/events/PermanentUpgradeEvent.h"
#include "game/events/UpgradeCommandEvent.h"
#include "platform/app/MathTypes.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeName.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace Platform {
class SceneObject;
}  // namespace Platform

namespace Talvo::Game {

class SpoonManager : public Platform::Component {
  PLATFORM_TYPE_NAME(SpoonManager)

 public:
  // The spoon mesh's blend shape that widens it.
  std::string blendShapeName = "Key 1";
  float spoonBlendShapeValue = 0;
  // Weight added per size step.
  float spoonSizeIncreaseAmount = 0;
  // Every possible cup on the spoon, in the order cups are unlocked.
  std::vector<Platform::Ref<Platform::SceneObject>> allFireTransforms;
  // The active cups: allFireTransforms[0 .. last active]; their count is the volley size.
  std::vector<Platform::Ref<Platform::SceneObject>> spoonFireTransforms;
  // Played on a permanent size upgrade.
  Platform::Ref<Platform::ParticleSystem> particleSystem;

  // Index of the last active cup.
  int32_t SpoonFireTransformIndex() const { return spoonFireTransformIndex; }
  int BlendShapeIndex() const { return blendShapeIndex; }

  void OnTemporaryUpgrade(Platform::Object* sender, const UpgradeCommandEvent& e);
  void OnUpgrade(Platform::Object* sender, const PermanentUpgradeEvent& e);

  void OnCreate() override;
  void OnStart() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  void PunchScale();
  void ApplyBlendShape();
  // Appends allFireTransforms[spoonFireTransformIndex + 1] when there is one; false (and
  // nothing changes) past the last cup.
  bool AddNextCup();

  int32_t spoonFireTransformIndex = 0;
  Platform::Ref<Platform::SkinnedMeshRenderer> skinnedMeshRenderer_;
  int blendShapeIndex = -1;
  Platform::Vector3 spoonScale{1, 1, 1};
  Hestor::Common::EventBus::EventSubscription<PermanentUpgradeEvent, &SpoonManager::OnUpgrade>
      upgrades_{this};
  Hestor::Common::EventBus::EventSubscription<UpgradeCommandEvent,
                                              &SpoonManager::OnTemporaryUpgrade>
      commands_{this};
};

}  // namespace Talvo::Game
