// FillingGate: a gate at the end of a conveyor belt that bricks fill, star by star, and
// that grants the upgrade of the highest star reached when the player drives through.
#pragma once

#include <cstdint>
#include <vector>

#include "game/events/IInteractable.h"
#include "game/gates/FillingGateUpgrade.h"
#include "game/gates/GateStar.h"
#include "game/gates/GateSupport.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextLabel.h"

namespace Talvo::Game {

class FillingGate : public Platform::Component, public IInteractable {
  PLATFORM_TYPE_NAME(FillingGate)

 public:
  Platform::Ref<Platform::ParticleSystem> puffParticle;
  // Has the trigger "GateFilling".
  Platform::Ref<Platform::Animator> fillerAnimator;
  // Shows the grant of the next star, scaled by 20 for display ("+40 Firerate").
  Platform::Ref<Platform::TextLabel> upgradeText;
  // Three stars, filled in order.
  std::vector<Platform::Ref<GateStar>> stars;
  Platform::Ref<FillingGateUpgrade> fillingGateUpgrade;
  bool isFirstStarFilled = false;
  bool isSecondStarFilled = false;
  bool isThirdStarFilled = false;
  int32_t starCounter = 0;
  // Its material's "_EmissionMap" y offset shows the fill (1 empty, 0 full).
  Platform::Ref<Platform::MeshRenderer> fillingGateMeshRenderer;
  // The larger, the more bricks a star takes: each brick lowers the display by
  // 0.3 x 0.2 / gateDifficultyModifier.
  float gateDifficultyModifier = 100;

  // A brick entered the gate (the argument plays no part).
  void OnFillingCollectibleAdded(float value);
  void FillGate(float increase);
  // The player drives through: the gate sinks and grants by its highest star.
  void Interact() override;

  void OnStart() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  void ShowNextGrant(float grant);
  void FillStarAt(size_t index);

  GateSupport::MissingReferences missing_;
};

}  // namespace Talvo::Game
