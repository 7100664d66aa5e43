// BulletManager: which ball templates the catapult spawns and in which order (the spawn
// cycle), and the base template that the "Power" upgrade advances.
#pragma once

#include <cstdint>
#include <vector>

#include "core/EventBus/EventSubscription.h"
#include "game/catapult/Bullet.h"
#include "game/catapult/CarrierManager.h"
#include "game/events/BallCollectibleCollectedEvent.h"
#include "game/events/PermanentUpgradeEvent.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"

namespace Talvo::Game {

class BulletManager : public Platform::Component {
  PLATFORM_TYPE_NAME(BulletManager)

 public:
  // Base templates in "Power" order: template i is the base ball after i power upgrades.
  std::vector<Platform::Ref<Bullet>> bulletTemplates;
  Platform::Ref<Bullet> currentBullet;
  // The spawn cycle, taken in turn for each new ball.
  std::vector<Platform::Ref<Bullet>> bulletsToSpawn;
  // Position in the cycle of the next ball.
  int32_t bulletsToSpawnIndex = 0;
  // Cycle length used for wrapping; set whenever the cycle is rebuilt.
  int32_t bulletToSpawnCount = 0;
  Platform::Ref<CarrierManager> carrierManager;

  int32_t BulletIndex() const { return bulletIndex; }

  void OnUpgrade(Platform::Object* sender, const PermanentUpgradeEvent& e);
  void OnBallCollectibleCollected(Platform::Object* sender, const BallCollectibleCollectedEvent& e);

  void OnStart() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  // Fills the cycle with the base template, once per spawn point of the current carrier.
  void RebuildCycle();
  Platform::Routine RebuildCycleAfterCapacity();

  int32_t bulletIndex = 0;
  Hestor::Common::EventBus::EventSubscription<PermanentUpgradeEvent, &BulletManager::OnUpgrade>
      upgrades_{this};
  Hestor::Common::EventBus::EventSubscription<BallCollectibleCollectedEvent,
                                              &BulletManager::OnBallCollectibleCollected>
      pickups_{this};
};

}  // namespace Talvo::Game
