// FillingGate: fill display, stars, the label of the next grant, the sink and the grant.
#include "game/gates/FillingGate.h"

#include <string>

#include "core/EventBus/EventBus.h"
#include "game/events/UpgradeCommandEvent.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/TransformTweens.h"

namespace Talvo::Game {

namespace {
constexpr float kSinkDepth = 10;
constexpr float kSinkSeconds = 3;
}  // namespace

void FillingGate::OnStart() {
  if (fillingGateUpgrade) {
    // No star is filled yet, so the label starts with what the first star would grant.
    ShowNextGrant(fillingGateUpgrade->value1);
  } else {
    missing_.Report(*this, "show the grant of", "FillingGate.fillingGateUpgrade");
  }
}

void FillingGate::ShowNextGrant(float grant) {
  if (!upgradeText) {
    missing_.Report(*this, "show the grant of", "FillingGate.upgradeText");
    return;
  }
  const std::string name = fillingGateUpgrade ? fillingGateUpgrade->upgradeName : std::string();
  // The factor 20 is for the label alone; Interact sends the unscaled value.
  upgradeText->SetText("+" + GateSupport::NumberText(grant * 20) + " " + name);
}

void FillingGate::FillStarAt(size_t index) {
  if (index < stars.size() && stars[index]) {
    stars[index]->FillStar();
  } else {
    missing_.Report(*this, "fill a star of", "FillingGate.stars[" + std::to_string(index) + "]");
  }
}

void FillingGate::OnFillingCollectibleAdded(float /*value*/) {
  if (fillerAnimator) fillerAnimator->SetTrigger("GateFilling");
  if (puffParticle) puffParticle->Play();
  const float step = GateSupport::FillStep(*this, gateDifficultyModifier,
                                           "FillingGate.gateDifficultyModifier", missing_);
  // A step that is not positive leaves the display alone, though the animation and puff have
  // already played.
  if (step > 0) FillGate(step);
}

void FillingGate::FillGate(float increase) {
  Platform::MeshRenderer* display = fillingGateMeshRenderer.get();
  // Reported without returning: the star checks below still run, but with no display to run out
  // starCounter cannot rise.
  if (!display) missing_.Report(*this, "fill", "FillingGate.fillingGateMeshRenderer");
  if (!isThirdStarFilled) {
    // The display falls from 1 towards 0, and reaching 0 earns a star and starts again at 1. With
    // the default modifier of 100 a brick lowers it by 0.3 x 0.2 / 100 = 0.0006, so a star takes
    // about 1667 bricks. Any overshoot is dropped, and one call earns at most one star.
    if (display && GateSupport::LowerFillDisplay(*display, increase) <= 0) {
      GateSupport::SetFillDisplay(*display, 1);
      ++starCounter;
    }
    // These repeat on every call while their condition holds; repeating changes nothing.
    if (starCounter == 1) {
      isFirstStarFilled = true;
      if (fillingGateUpgrade) ShowNextGrant(fillingGateUpgrade->value2);
      FillStarAt(0);
    }
    if (starCounter == 2) {
      isSecondStarFilled = true;
      if (fillingGateUpgrade) ShowNextGrant(fillingGateUpgrade->value3);
      FillStarAt(1);
    }
    if (starCounter == 3) {
      isThirdStarFilled = true;
      FillStarAt(2);
    }
  }
  // The third star has just reset the display to 1, which shows empty, so it is put to 0 to look
  // full. This has to happen in the same call, because ConveyorCollectible sends no more bricks
  // once isThirdStarFilled is set.
  if (starCounter == 3 && display) GateSupport::SetFillDisplay(*display, 0);
}

void FillingGate::Interact() {
  Platform::Transform& t = transform();
  // Sinking does not depend on the upgrade or the stars, so a gate without either still moves out
  // of the way.
  Platform::DOMoveY(t, t.position().y - kSinkDepth, kSinkSeconds);
  const FillingGateUpgrade* upgrade = fillingGateUpgrade.get();
  if (!upgrade) {
    missing_.Report(*this, "grant", "FillingGate.fillingGateUpgrade");
    return;
  }
  float grant = 0;
  // Checked from the highest star down because earlier flags stay set. With two stars both the
  // first and second flags are true, and value2 must win; only the highest grant is sent, not a
  // sum.
  if (isThirdStarFilled) {
    grant = upgrade->value3;
  } else if (isSecondStarFilled) {
    grant = upgrade->value2;
  } else if (isFirstStarFilled) {
    grant = upgrade->value1;
  } else {
    // With no star filled, no upgrade event is sent.
    return;
  }
  Hestor::Common::EventBus::EventBus<UpgradeCommandEvent>::Emit(
      this, UpgradeCommandEvent(upgrade->upgradeName, grant));
}

void FillingGate::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("puffParticle", puffParticle);
  v.Field("fillerAnimator", fillerAnimator);
  v.Field("upgradeText", upgradeText);
  v.Field("stars", stars);
  v.Field("fillingGateUpgrade", fillingGateUpgrade);
  v.Field("isFirstStarFilled", isFirstStarFilled);
  v.Field("isSecondStarFilled", isSecondStarFilled);
  v.Field("isThirdStarFilled", isThirdStarFilled);
  v.Field("starCounter", starCounter);
  v.Field("fillingGateMeshRenderer", fillingGateMeshRenderer);
  v.Field("gateDifficultyModifier", gateDifficultyModifier);
}

}  // namespace Talvo::Game
