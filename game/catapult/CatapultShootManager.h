// CatapultShootManager: the catapult's firing clock. Each tick hops balls from the carrier
// into the spoon's cups; once every cup of the volley is filled the whole volley is thrown
// forward in arcs. It also refills the carrier and applies fire-rate, distance, capacity and
// power upgrades. Sits on the player's scene object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/EventBus/EventSubscription.h"
#include "core/Events/LevelStartEvent.h"
#include "game/catapult/Bullet.h"
#include "game/catapult/BulletManager.h"
#include "game/catapult/Carrier.h"
#include "game/catapult/CarrierManager.h"
#include "game/catapult/SpoonManager.h"
#include "game/events/CollectibleCollectedEvent.h"
#include "game/events/GameEndEvent.h"
#include "game/events/PermanentUpgradeEvent.h"
#include "game/events/UpgradeCommandEvent.h"
#include "platform/anim/Animator.h"
#include "platform/app/MathTypes.h"
#include "platform/assets/Visitor.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"

namespace Talvo::Game {

class CatapultShootManager : public Platform::Component {
  PLATFORM_TYPE_NAME(CatapultShootManager)

 public:
  // Forward length of a throw, and its random spread.
  float distance = 10;
  float distanceOffset = 1;
  // Random sideways spread of a throw.
  float xPosOffset = 2;
  // Height of the throw's arc.
  float heightForBullet = 5;
  // Loading ticks per second; the stored value replaces it before the first frame.
  float fireRate = 1;
  // A throw takes 10 / bulletSpeed seconds.
  float bulletSpeed = 10;
  // In-level distance commands apply only while distance is below this.
  float maxBulletDistance = 50;

  Platform::Ref<Platform::Animator> catapultAnimator;
  Platform::Ref<CarrierManager> carrierManager;
  Platform::Ref<BulletManager> bulletManager;
  Platform::Ref<SpoonManager> spoonManager;
  Platform::Ref<Platform::AudioSource> audioSource;
  // Sound file played once per volley.
  std::string throwingSound;

  // The carrier balls are spawned on: taken before the first frame and again by every
  // SpawnBulletsAtStart.
  Platform::Ref<Carrier> currentCarrier;
  // Balls waiting on the carrier; index 0 is loaded next.
  std::vector<Platform::Ref<Bullet>> bulletsOnCarrier;
  bool isShooting = false;

  void LoadBullet();
  void ShootBullets(const std::vector<Platform::Ref<Bullet>>& balls);
  void ShootBullet(Bullet* ball);
  void SpawnBullet(const Platform::Vector3& position, const Platform::Quaternion& rotation);
  void DeleteBulletsOnCarrier();
  void SetCatapultAnim();
  Platform::Routine SpawnBullets();
  Platform::Routine SpawnBulletsAtStart();
  // After an in-level "Capacity" command: once the carrier manager has switched, the balls
  // left on the old (now hidden) carrier go and the new carrier gets a full set.
  Platform::Routine FollowCarrier();

  void OnLevelStart(Platform::Object* sender, const Hestor::Common::LevelStartEvent& e);
  void OnGameEnd(Platform::Object* sender, const GameEndEvent& e);
  void OnTemporaryUpgrade(Platform::Object* sender, const UpgradeCommandEvent& e);
  void OnUpgrade(Platform::Object* sender, const PermanentUpgradeEvent& e);
  void OnCollectibleCollected(Platform::Object* sender, const CollectibleCollectedEvent& e);

  float NextFireTime() const { return nextFireTime; }
  const std::vector<Platform::Ref<Bullet>>& BulletsToShoot() const { return bulletsToShoot; }

  void OnCreate() override;
  void OnStart() override;
  void Update() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  // A ball finished its hop into a cup.
  void OnBulletInCup(Bullet* ball);
  size_t CupCount() const;
  // The carrier manager's carrier at its current index, or none.
  Carrier* CarrierManagersCarrier() const;

  float nextFireTime = 0;
  // The balls that have arrived in their cups for the current volley.
  std::vector<Platform::Ref<Bullet>> bulletsToShoot;
  std::shared_ptr<const Platform::AudioClip> throwingClip_;

  template <class E, auto Method>
  using Subscription = Hestor::Common::EventBus::EventSubscription<E, Method>;
  Subscription<Hestor::Common::LevelStartEvent, &CatapultShootManager::OnLevelStart> levelStart_{
      this};
  Subscription<GameEndEvent, &CatapultShootManager::OnGameEnd> gameEnd_{this};
  Subscription<UpgradeCommandEvent, &CatapultShootManager::OnTemporaryUpgrade> commands_{this};
  Subscription<PermanentUpgradeEvent, &CatapultShootManager::OnUpgrade> upgrades_{this};
  Subscription<CollectibleCollectedEvent, &CatapultShootManager::OnCollectibleCollected>
      collectibles_{this};
};

}  // namespace Talvo::Game
