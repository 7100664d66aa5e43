// UpgradeGate: a gate on the track whose number grows with every ball hit and which
// grants its upgrade, scaled down when large, when the player drives through it.
#pragma once

#include <string>
#include <vector>

#include "game/events/IHittable.h"
#include "game/events/IInteractable.h"
#include "game/events/ISealableGate.h"
#include "game/gates/GateSealer.h"
#include "game/gates/GateSupport.h"
#include "platform/app/MathTypes.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextLabel.h"

namespace Talvo::Game {

class UpgradeGate : public Platform::Component,
                    public IInteractable,
                    public IHittable,
                    public ISealableGate {
  PLATFORM_TYPE_NAME(UpgradeGate)

 public:
  // Tints of a gate by the sign of its value.
  static constexpr Platform::Color kPositiveColor{0, 1, 0, 0.5f};
  static constexpr Platform::Color kNegativeColor{1, 0, 0, 0.5f};

  std::string upgradeName;
  float value = 0;
  // Added to `value` by each ball hit; may be negative.
  float valueChanger = 0;
  Platform::Ref<Platform::TextLabel> upgradeNameText;
  Platform::Ref<Platform::TextLabel> valueText;
  Platform::Ref<Platform::TextLabel> valueChangerText;
  // Optional: the note under the changer ("per hit"), hidden on a gate whose hits change
  // nothing.
  Platform::Ref<Platform::TextLabel> perHitText;
  std::vector<Platform::Ref<Platform::MeshRenderer>> gateRenderers;
  // Optional: the barrier in front of the gate.
  Platform::Ref<GateSealer> gateSealer;
  // Optional: the other gate of a pair, shut when this one is taken.
  Platform::Ref<UpgradeGate> pairedGate;

  // The grant for a shown value: large numbers count for less, above 300 for nothing.
  static float ScaledGrant(float v);

  // Writes `v` on the label ("+5", "-3", "0") and tints the gate green or red by its
  // sign; 0 leaves the tint as it was.
  void UpdateValueText(Platform::TextLabel* label, float v);

  // Player contact: grants the upgrade unless sealed, shuts the paired gate and removes
  // this one 0.1 s later.
  void Interact() override;
  // Ball hit: breaks the seal piece by piece, or raises the value by `valueChanger`
  // (the ball's power plays no part).
  void OnHit(int bulletPower) override;

  // Whether a barrier still seals the gate: the player's collision handler bounces off it.
  bool IsSealed() const override;

  void OnCreate() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  Platform::Vector3 gateScale{1, 1, 1};
  GateSupport::OwnTween punch_;
  GateSupport::MissingReferences missing_;
};

}  // namespace Talvo::Game
