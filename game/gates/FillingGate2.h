// FillingGate2: a filling gate that unlocks three sub-gates one after another, each with
// its own fill display, instead of granting by stars. The sub-gates grant on their own.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "game/events/IInteractable.h"
#include "game/gates/GateSupport.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace Platform {
class SceneObject;
}  // namespace Platform

namespace Talvo::Game {

class FillingGate2 : public Platform::Component, public IInteractable {
  PLATFORM_TYPE_NAME(FillingGate2)

 public:
  Platform::Ref<Platform::ParticleSystem> puffParticle;
  // Has the trigger "GateFilling".
  Platform::Ref<Platform::Animator> fillerAnimator;
  // How many sub-gates are unlocked (0 to 3).
  int32_t gateCounter = 0;
  // The sub-gates; their colliders stay off until they unlock.
  Platform::Ref<Platform::SceneObject> gate1;
  Platform::Ref<Platform::SceneObject> gate2;
  Platform::Ref<Platform::SceneObject> gate3;
  // One fill display per sub-gate ("_EmissionMap" y offset, 1 empty, 0 full).
  Platform::Ref<Platform::MeshRenderer> fillingGateMeshRenderer1;
  Platform::Ref<Platform::MeshRenderer> fillingGateMeshRenderer2;
  Platform::Ref<Platform::MeshRenderer> fillingGateMeshRenderer3;
  // Shown when the matching sub-gate unlocks.
  std::vector<Platform::Ref<Platform::SceneObject>> gate1Icons;
  std::vector<Platform::Ref<Platform::SceneObject>> gate2Icons;
  std::vector<Platform::Ref<Platform::SceneObject>> gate3Icons;
  float gateDifficultyModifier = 100;

  // A brick entered the gate (the argument plays no part).
  void OnFillingCollectibleAdded(float value);
  // Lowers the display of the sub-gate being filled; the brick that completes one display
  // also lowers the next one once.
  void FillGate(float increase);
  // The player drives through: the gate sinks. The unlocked sub-gates do the granting.
  void Interact() override;

  void OnCreate() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  // Lowers one display and tells whether it is now full.
  bool LowerDisplay(const Platform::Ref<Platform::MeshRenderer>& display, std::string_view field,
                    float increase);
  void EnableGate(const Platform::Ref<Platform::SceneObject>& gate, std::string_view field,
                  bool enabled);
  void ShowIcons(const std::vector<Platform::Ref<Platform::SceneObject>>& icons,
                 std::string_view field);

  GateSupport::MissingReferences missing_;
};

}  // namespace Talvo::Game
