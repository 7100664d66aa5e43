// PlayerUpgrades: applies the demo's three upgrades to its player by upgrade id.
#pragma once

#include <cstdint>

#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeName.h"
#include "upgrades/Demo/DemoPlayer.h"

namespace Talvo::Hestor::UpgradeSystem::Events {
struct ApplyUpgradeEvent;
}

namespace Talvo::Hestor::UpgradeSystem::Demo {

class PlayerUpgrades : public Platform::Component {
  PLATFORM_TYPE_NAME(PlayerUpgrades)

 public:
  static constexpr int32_t CAR_ANG_SPEED_UPG_ID = 0;
  static constexpr int32_t CAR_SIZE_UPG_ID = 1;
  static constexpr int32_t CAR_SPEED_UPG_ID = 2;

  // When not set, the player on this scene object.
  Platform::Ref<DemoPlayer> player;

  void OnEnable() override;
  void OnDisable() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  void OnApplyUpgrade(Platform::Object* sender, const Events::ApplyUpgradeEvent& e);
};

}  // namespace Talvo::Hestor::UpgradeSystem::Demo
