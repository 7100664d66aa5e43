// UpgradeGate: value labels and tint, ball hits, the scaled grant.
#include "game/gates/UpgradeGate.h"
#include "game/events/GameNames.h"

#include "core/EventBus/EventBus.h"
#include "game/events/UpgradeCommandEvent.h"
#include "platform/engine/ObjectOps.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Material.h"

namespace Talvo::Game {

using Hestor::Common::EventBus::EventBus;

void UpgradeGate::OnCreate() {
  if (upgradeNameText) {
    upgradeNameText->SetText(upgradeName);
  } else {
    missing_.Report(*this, "show the upgrade name of", "UpgradeGate.upgradeNameText");
  }
  if (valueText) valueText->SetText(GateSupport::SignedText(value, value >= 0));
  if (valueChangerText) {
    valueChangerText->SetText(GateSupport::SignedText(valueChanger, valueChanger >= 0));
  } else {
    missing_.Report(*this, "show the value change of", "UpgradeGate.valueChangerText");
  }
  if (perHitText && valueChanger == 0) perHitText->sceneObject().SetActive(false);
  UpdateValueText(valueText.get(), value);
  gateScale = transform().localScale();
}

void UpgradeGate::UpdateValueText(Platform::TextLabel* label, float v) {
  if (label) {
    label->SetText(GateSupport::SignedText(v, v > 0));
  } else {
    missing_.Report(*this, "show the value of", "UpgradeGate.valueText");
  }
  if (v == 0) return;
  const Platform::Color tint = v > 0 ? kPositiveColor : kNegativeColor;
  for (size_t i = 0; i < gateRenderers.size(); ++i) {
    Platform::MeshRenderer* renderer = gateRenderers[i].get();
    if (renderer) {
      renderer->material().SetColor(Platform::MaterialProperty::kBaseColor, tint);
    } else if (!GateSupport::WasSet(gateRenderers[i])) {
      missing_.Report(*this, "tint", "UpgradeGate.gateRenderers[" + std::to_string(i) + "]");
    }
  }
}

bool UpgradeGate::IsSealed() const {
  return gateSealer && gateSealer->isSealed;
}

void UpgradeGate::OnHit(int /*bulletPower*/) {
  if (IsSealed()) {
    gateSealer->CheckSealStateAndThrow();
    GateSupport::Punch(transform(), gateScale, punch_);
    // A hit on a sealed gate never changes the value, not even the one that opens the seal;
    // counting starts with the next hit.
    return;
  }
  value += valueChanger;
  GateSupport::Punch(transform(), gateScale, punch_);
  UpdateValueText(valueText.get(), value);
}

float UpgradeGate::ScaledGrant(float v) {
  // The factor applies to the whole number, so the grant drops at each limit: 20 gives 20 but 21
  // gives 10.5, 100 gives 50 but 101 gives 25.25, and 300 gives 37.5 but 301 gives 0. Negative
  // values pass unscaled.
  if (v <= 20) return v;
  if (v <= 100) return v * 0.5f;
  if (v <= 200) return v * 0.25f;
  if (v <= 300) return v * 0.125f;
  return 0;
}

void UpgradeGate::Interact() {
  if (IsSealed()) return;
  // Only this gate's own reference is followed, so for either gate to shut the other, both must
  // name each other in data.
  if (pairedGate) GateSupport::SetColliderEnabled(pairedGate->sceneObject(), false);
  EventBus<UpgradeCommandEvent>::Emit(this, UpgradeCommandEvent(upgradeName, ScaledGrant(value)));
  Platform::Destroy(&sceneObject(), 0.1f);
}

void UpgradeGate::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("upgradeName", upgradeName, Platform::OneOf(UpgradeNames::All));
  v.Field("value", value);
  v.Field("valueChanger", valueChanger);
  v.Field("upgradeNameText", upgradeNameText);
  v.Field("valueText", valueText);
  v.Field("valueChangerText", valueChangerText);
  v.Field("perHitText", perHitText);
  v.Field("gateRenderers", gateRenderers);
  v.Field("gateSealer", gateSealer);
  v.Field("pairedGate", pairedGate);
}

}  // namespace Talvo::Game
