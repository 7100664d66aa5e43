// The demo's upgrade ids turned into player values.
#include "upgrades/Demo/PlayerUpgrades.h"

#include "core/EventBus/EventBus.h"
#include "platform/engine/SceneObject.h"
#include "upgrades/Events/ApplyUpgradeEvent.h"

namespace Talvo::Hestor::UpgradeSystem::Demo {
namespace {
using Bus = Common::EventBus::EventBus<Events::ApplyUpgradeEvent>;
}  // namespace

// The player's values change only through bus events received while this component is enabled.
// OnDisable has to remove the same handler for the same object that was added here.
void PlayerUpgrades::OnEnable() {
  Bus::AddListener<&PlayerUpgrades::OnApplyUpgrade>(this);
}

void PlayerUpgrades::OnDisable() {
  Bus::RemoveListener<&PlayerUpgrades::OnApplyUpgrade>(this);
}

void PlayerUpgrades::OnApplyUpgrade(Platform::Object* /*sender*/,
                                    const Events::ApplyUpgradeEvent& e) {
  DemoPlayer* target = player ? player.get() : GetComponent<DemoPlayer>();
  // An event is dropped when no player is found or it carries no values. Only the first value
  // counts: upgradeID 2 with {3.5, 9} sets speed to 3.5, replacing the old speed, not adding to
  // it.
  if (!target || e.values.empty()) return;
  const float value = e.values[0];
  switch (e.upgradeID) {
    case CAR_ANG_SPEED_UPG_ID:
      target->angularSpeed = value;
      break;
    case CAR_SIZE_UPG_ID:
      target->SetSize(value);
      break;
    case CAR_SPEED_UPG_ID:
      target->speed = value;
      break;
    default:
      break;
  }
}

void PlayerUpgrades::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("player", player);
}

}  // namespace Talvo::Hestor::UpgradeSystem::Demo
