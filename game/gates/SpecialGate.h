// SpecialGate: a gate with a fixed grant that stays on the track and grants again on
// every entry, shutting the gates it is paired with.
#pragma once

#include <string>
#include <vector>

#include "game/events/IInteractable.h"
#include "game/gates/GateSupport.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Platform {
class SceneObject;
}  // namespace Platform

namespace Talvo::Game {

class SpecialGate : public Platform::Component, public IInteractable {
  PLATFORM_TYPE_NAME(SpecialGate)

 public:
  std::string upgradeName = "Upgrade Name";
  float value = 0;
  // Optional: gates whose colliders are disabled when this one is taken.
  std::vector<Platform::Ref<Platform::SceneObject>> pairedGates;

  // Grants `value` unscaled, logs it and shuts the paired gates that still exist.
  void Interact() override;

  void Reflect(Platform::Visitor& v) override;

 private:
  GateSupport::MissingReferences missing_;
};

}  // namespace Talvo::Game
