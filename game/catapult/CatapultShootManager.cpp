// The catapult: firing clock, loading hops, volleys, throws, refills and upgrades.
#include "game/catapult/CatapultShootManager.h"

#include <algorithm>

#include "game/catapult/SoundClips.h"
#include "game/catapult/StoredIndex.h"
#include "game/events/GameNames.h"
#include "platform/app/Log.h"
#include "platform/app/Math.h"
#include "platform/app/Random.h"
#include "platform/engine/ObjectOps.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/prefs/Settings.h"
#include "platform/tween/TransformTweens.h"

namespace Talvo::Game {

using Hestor::Common::LevelStartEvent;

namespace {
constexpr const char* kFireRateKey = "fireRate";
constexpr float kDefaultFireRate = 0.5f;
// What a stored fire rate may be: a rate near zero never fires, one past a shot a frame or
// so no longer plays (the upgrades reach 2).
constexpr float kMinStoredFireRate = 0.1f;
constexpr float kMaxStoredFireRate = 30;
// The hop from the carrier into a cup.
constexpr float kHopPower = 1;
constexpr int kHopJumps = 1;
constexpr float kHopSeconds = 0.3f;
// Waits before the carrier is (re)filled; longer than the ball manager's 0.05 s capacity
// rebuild so that a purchase's refill always takes the rebuilt cycle.
constexpr float kStartSpawnDelay = 0.1f;
constexpr float kRefillInterval = 0.01f;
}  // namespace

void CatapultShootManager::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("distance", distance);
  v.Field("distanceOffset", distanceOffset);
  v.Field("xPosOffset", xPosOffset);
  v.Field("heightForBullet", heightForBullet);
  v.Field("fireRate", fireRate);
  v.Field("bulletSpeed", bulletSpeed);
  v.Field("maxBulletDistance", maxBulletDistance);
  v.Field("catapultAnimator", catapultAnimator);
  v.Field("carrierManager", carrierManager);
  v.Field("bulletManager", bulletManager);
  v.Field("spoonManager", spoonManager);
  v.Field("audioSource", audioSource);
  v.Field("throwingSound", throwingSound);
  v.Field("currentCarrier", currentCarrier);
  v.Field("bulletsOnCarrier", bulletsOnCarrier);
  v.Field("isShooting", isShooting);
}

void CatapultShootManager::OnCreate() {
  throwingClip_ = SoundClips::Load(throwingSound, *this, "CatapultShootManager.throwingSound");
}

Carrier* CatapultShootManager::CarrierManagersCarrier() const {
  const CarrierManager* manager = carrierManager.get();
  if (!manager) return nullptr;
  const int32_t index = manager->currentCarrierIndex;
  if (index < 0 || index >= static_cast<int32_t>(manager->carriers.size())) return nullptr;
  return manager->carriers[static_cast<size_t>(index)].get();
}

void CatapultShootManager::OnStart() {
  currentCarrier = CarrierManagersCarrier();
  if (!currentCarrier) {
    Platform::Log::Error("Failed to find the carrier of '" + name() +
                         "': CatapultShootManager.carrierManager is not set or has no carriers.");
  }
  fireRate = StoredIndex::ReadFloat(kFireRateKey, kDefaultFireRate, kMinStoredFireRate,
                                    kMaxStoredFireRate, *this);
  StartRoutine(SpawnBulletsAtStart());
}

void CatapultShootManager::Update() {
  if (!isShooting) return;
  const float now = Platform::Time::time();
  if (now < nextFireTime) return;
  LoadBullet();
  nextFireTime = now + 1.0f / fireRate;
}

size_t CatapultShootManager::CupCount() const {
  const SpoonManager* spoon = spoonManager.get();
  return spoon ? spoon->spoonFireTransforms.size() : 0;
}

void CatapultShootManager::LoadBullet() {
  // A ball destroyed while waiting (by a level script, say) is dropped rather than left at
  // the head of the list, where it would block every later tick.
  bulletsOnCarrier.erase(std::remove_if(bulletsOnCarrier.begin(), bulletsOnCarrier.end(),
                                        [](const Platform::Ref<Bullet>& b) { return !b; }),
                         bulletsOnCarrier.end());
  const size_t cups = CupCount();
  if (bulletsOnCarrier.size() < cups) StartRoutine(SpawnBullets());
  if (bulletsOnCarrier.size() < cups) return;
  bulletsToShoot.clear();
  const SpoonManager& spoon = *spoonManager;
  for (size_t i = 0; i < cups; ++i) {
    Bullet* ball = bulletsOnCarrier.front().get();
    if (!ball) continue;
    const Platform::SceneObject* cup = spoon.spoonFireTransforms[i].get();
    bulletsOnCarrier.erase(bulletsOnCarrier.begin());
    ball->isReadyToShoot = true;
    Platform::Transform& ballTransform = ball->transform();
    // A cup that has gone keeps the ball where it is; the volley still completes.
    Platform::Vector3 target = ballTransform.localPosition();
    if (cup) {
      const Platform::Vector3 world = cup->transform().position();
      const Platform::Transform* parent = ballTransform.parent();
      target = parent ? parent->InverseTransformPoint(world) : world;
    }
    // The hop belongs to the catapult: it ends with it, and its completion only runs while
    // the catapult exists.
    Platform::Ref<Bullet> hopping(ball);
    Platform::DOLocalJump(ballTransform, target, kHopPower, kHopJumps, kHopSeconds)
        .SetLink(this)
        .OnComplete([this, hopping] { OnBulletInCup(hopping.get()); });
  }
}

void CatapultShootManager::OnBulletInCup(Bullet* ball) {
  bulletsToShoot.push_back(ball);
  if (bulletsToShoot.size() != CupCount()) return;
  ShootBullets(bulletsToShoot);
  bulletsToShoot.clear();
}

void CatapultShootManager::ShootBullets(const std::vector<Platform::Ref<Bullet>>& balls) {
  if (Platform::AudioSource* audio = audioSource.get()) {
    audio->clip = throwingClip_;
    audio->Play();
  }
  for (const Platform::Ref<Bullet>& ball : balls) ShootBullet(ball.get());
}

void CatapultShootManager::ShootBullet(Bullet* ball) {
  SetCatapultAnim();
  if (!Platform::IsAlive(ball)) return;
  Platform::Transform& t = ball->transform();
  const float x = Platform::Random::Range(-xPosOffset, xPosOffset);
  const float z = distance + Platform::Random::Range(-distanceOffset, distanceOffset);
  const Platform::Vector3 end = t.position() + Platform::Vector3(x, 0, z);
  Platform::Ref<Bullet> flying(ball);
  // Thrown balls stay in the scene, deactivated, under the catapult's own root (the level),
  // so that they go with the level instead of piling up over a session.
  Platform::Transform* root = transform().root();
  Platform::Ref<Platform::SceneObject> keeper(root != &transform() ? &root->sceneObject() : nullptr);
  Platform::DOJump(t, end, heightForBullet, 1, 10.0f / bulletSpeed).OnComplete([flying, keeper] {
    if (Bullet* landed = flying.get()) {
      Platform::SceneObject* level = keeper.get();
      landed->transform().SetParent(level ? &level->transform() : nullptr, true);
      landed->sceneObject().SetActive(false);
    }
  });
}

void CatapultShootManager::SetCatapultAnim() {
  Platform::Animator* animator = catapultAnimator.get();
  if (!animator) return;
  animator->SetFloat("Speed", fireRate <= 3 ? 2.5f : fireRate * 1.5f);
  animator->SetTrigger("Shoot");
}

void CatapultShootManager::SpawnBullet(const Platform::Vector3& position,
                                       const Platform::Quaternion& rotation) {
  BulletManager* manager = bulletManager.get();
  if (!manager) {
    Platform::Log::Error("Failed to spawn a ball on '" + name() +
                         "': CatapultShootManager.bulletManager is not set.");
    return;
  }
  std::vector<Platform::Ref<Bullet>>& cycle = manager->bulletsToSpawn;
  if (cycle.empty()) {
    Platform::Log::Error("Failed to spawn a ball on '" + name() +
                         "': BulletManager.bulletsToSpawn is empty.");
    return;
  }
  int32_t index = manager->bulletsToSpawnIndex;
  if (index < 0 || index >= static_cast<int32_t>(cycle.size())) index = 0;
  // Advance the cycle first, so that a missing template does not stall it.
  manager->bulletsToSpawnIndex =
      manager->bulletsToSpawnIndex >= manager->bulletToSpawnCount - 1 ? 0 : index + 1;
  const Bullet* original = cycle[static_cast<size_t>(index)].get();
  if (!original) {
    Platform::Log::Error("Failed to spawn a ball on '" + name() +
                         "': BulletManager.bulletsToSpawn[" + std::to_string(index) +
                         "] is not set.");
    return;
  }
  Carrier* carrier = currentCarrier.get();
  Bullet& copy = Platform::Instantiate(*original, position, rotation,
                                       carrier ? &carrier->transform() : nullptr);
  copy.UpdateBulletPower();
  bulletsOnCarrier.push_back(&copy);
}

void CatapultShootManager::DeleteBulletsOnCarrier() {
  for (const Platform::Ref<Bullet>& ball : bulletsOnCarrier) {
    if (Bullet* b = ball.get()) Platform::Destroy(&b->sceneObject());
  }
  bulletsOnCarrier.clear();
}

Platform::Routine CatapultShootManager::SpawnBullets() {
  Platform::Ref<Carrier> carrier = currentCarrier;
  for (size_t i = 0; carrier && i < carrier->bulletSpawnTransforms.size(); ++i) {
    if (const Platform::SceneObject* point = carrier->bulletSpawnTransforms[i].get()) {
      SpawnBullet(point->transform().position(), point->transform().rotation());
    }
    co_await Platform::WaitForSeconds{kRefillInterval};
  }
}

Platform::Routine CatapultShootManager::SpawnBulletsAtStart() {
  co_await Platform::WaitForSeconds{kStartSpawnDelay};
  currentCarrier = CarrierManagersCarrier();
  Carrier* carrier = currentCarrier.get();
  if (!carrier) co_return;
  for (const Platform::Ref<Platform::SceneObject>& point : carrier->bulletSpawnTransforms) {
    if (const Platform::SceneObject* p = point.get()) {
      SpawnBullet(p->transform().position(), p->transform().rotation());
    }
  }
}

Platform::Routine CatapultShootManager::FollowCarrier() {
  co_await Platform::WaitForSeconds{kStartSpawnDelay};
  if (CarrierManagersCarrier() == currentCarrier.get()) co_return;
  // Balls spawned onto a hidden carrier would hop and fly inactive: they could never hit.
  DeleteBulletsOnCarrier();
  StartRoutine(SpawnBulletsAtStart());
}

void CatapultShootManager::OnLevelStart(Platform::Object*, const LevelStartEvent&) {
  isShooting = true;
}

void CatapultShootManager::OnGameEnd(Platform::Object*, const GameEndEvent&) {
  isShooting = false;
}

void CatapultShootManager::OnCollectibleCollected(Platform::Object*,
                                                  const CollectibleCollectedEvent&) {}

void CatapultShootManager::OnTemporaryUpgrade(Platform::Object*, const UpgradeCommandEvent& e) {
  if (e.upgradeName == UpgradeNames::Firerate) {
    if (fireRate < 5) fireRate += 0.03f * e.value;
  } else if (e.upgradeName == UpgradeNames::Distance) {
    if (distance < maxBulletDistance) distance += 0.25f * e.value;
  } else if (e.upgradeName == UpgradeNames::Capacity) {
    // The carrier manager switches carriers on this command (its handler may run before or
    // after this one); the catapult follows it so that the visible carrier is the one filled.
    StartRoutine(FollowCarrier());
  }
}

void CatapultShootManager::OnUpgrade(Platform::Object*, const PermanentUpgradeEvent& e) {
  if (e.upgradeName == UpgradeNames::Capacity) {
    // The old balls stay on the old carrier, which the carrier manager hides.
    bulletsOnCarrier.clear();
    StartRoutine(SpawnBulletsAtStart());
  } else if (e.upgradeName == UpgradeNames::Firerate) {
    fireRate += 0.15f;
    Platform::Settings::Current().SetFloat(kFireRateKey, fireRate);
  } else if (e.upgradeName == UpgradeNames::Power) {
    DeleteBulletsOnCarrier();
    StartRoutine(SpawnBulletsAtStart());
  }
}

}  // namespace Talvo::Game
