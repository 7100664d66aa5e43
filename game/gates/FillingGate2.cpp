// FillingGate2: three fill displays unlocking three sub-gates in turn.
#include "game/gates/FillingGate2.h"

#include <string>

#include "platform/engine/SceneObject.h"
#include "platform/tween/TransformTweens.h"

namespace Talvo::Game {

// All three sub-gates begin with their colliders off; FillGate turns them on one by one as the
// displays run out.
void FillingGate2::OnCreate() {
  EnableGate(gate1, "FillingGate2.gate1", false);
  EnableGate(gate2, "FillingGate2.gate2", false);
  EnableGate(gate3, "FillingGate2.gate3", false);
}

void FillingGate2::EnableGate(const Platform::Ref<Platform::SceneObject>& gate,
                              std::string_view field, bool enabled) {
  if (!gate) {
    // Only a reference that was never set is reported; one that was set but no longer resolves is
    // passed over quietly. ShowIcons treats its icons the same way.
    if (!GateSupport::WasSet(gate))
      missing_.Report(*this, "unlock a sub-gate of", std::string(field));
    return;
  }
  if (!GateSupport::SetColliderEnabled(*gate, enabled)) {
    missing_.Report(*this, "unlock a sub-gate of", std::string(field) + "'s collider");
  }
}

bool FillingGate2::LowerDisplay(const Platform::Ref<Platform::MeshRenderer>& display,
                                std::string_view field, float increase) {
  if (!display) {
    missing_.Report(*this, "fill", std::string(field));
    // False reads as "not yet run out", so a missing display holds gateCounter at its stage and
    // the later sub-gates stay locked.
    return false;
  }
  return GateSupport::LowerFillDisplay(*display, increase) <= 0;
}

void FillingGate2::ShowIcons(const std::vector<Platform::Ref<Platform::SceneObject>>& icons,
                             std::string_view field) {
  for (size_t i = 0; i < icons.size(); ++i) {
    if (icons[i]) {
      icons[i]->SetActive(true);
    } else if (!GateSupport::WasSet(icons[i])) {
      missing_.Report(*this, "show the icons of",
                      std::string(field) + "[" + std::to_string(i) + "]");
    }
  }
}

void FillingGate2::OnFillingCollectibleAdded(float /*value*/) {
  if (fillerAnimator) fillerAnimator->SetTrigger("GateFilling");
  if (puffParticle) puffParticle->Play();
  const float step = GateSupport::FillStep(*this, gateDifficultyModifier,
                                           "FillingGate2.gateDifficultyModifier", missing_);
  if (step > 0) FillGate(step);
}

void FillingGate2::FillGate(float increase) {
  // Each step sees the counter as the step before left it.
  if (gateCounter == 0 &&
      LowerDisplay(fillingGateMeshRenderer1, "FillingGate2.fillingGateMeshRenderer1", increase)) {
    ShowIcons(gate1Icons, "FillingGate2.gate1Icons");
    ++gateCounter;
  }
  // Not an else branch: the brick that finishes the first display also works on the second. With a
  // step of 0.25 and 0.25 left on the first, the counter becomes 1, gate1 unlocks and the second
  // display drops from 1 to 0.75 in the same call.
  if (gateCounter == 1) {
    // Repeated for each brick that arrives at this stage; enabling an enabled collider changes
    // nothing.
    EnableGate(gate1, "FillingGate2.gate1", true);
    if (LowerDisplay(fillingGateMeshRenderer2, "FillingGate2.fillingGateMeshRenderer2", increase)) {
      ShowIcons(gate2Icons, "FillingGate2.gate2Icons");
      ++gateCounter;
    }
  }
  if (gateCounter == 2) {
    EnableGate(gate2, "FillingGate2.gate2", true);
    if (LowerDisplay(fillingGateMeshRenderer3, "FillingGate2.fillingGateMeshRenderer3", increase)) {
      ShowIcons(gate3Icons, "FillingGate2.gate3Icons");
      ++gateCounter;
    }
  }
  // Has to follow the last increment within the same call. ConveyorCollectible stops sending
  // bricks once gateCounter passes 2, so no later brick would come to unlock gate3.
  if (gateCounter == 3) EnableGate(gate3, "FillingGate2.gate3", true);
}

void FillingGate2::Interact() {
  Platform::Transform& t = transform();
  // The target is taken from the height at the moment of the call, 10 units down over 3 seconds.
  // Unlike FillingGate, this gate sends no upgrade event itself.
  Platform::DOMoveY(t, t.position().y - 10, 3);
}

void FillingGate2::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("puffParticle", puffParticle);
  v.Field("fillerAnimator", fillerAnimator);
  v.Field("gateCounter", gateCounter);
  v.Field("gate1", gate1);
  v.Field("gate2", gate2);
  v.Field("gate3", gate3);
  v.Field("fillingGateMeshRenderer1", fillingGateMeshRenderer1);
  v.Field("fillingGateMeshRenderer2", fillingGateMeshRenderer2);
  v.Field("fillingGateMeshRenderer3", fillingGateMeshRenderer3);
  v.Field("gate1Icons", gate1Icons);
  v.Field("gate2Icons", gate2Icons);
  v.Field("gate3Icons", gate3Icons);
  v.Field("gateDifficultyModifier", gateDifficultyModifier);
}

}  // namespace Talvo::Game
