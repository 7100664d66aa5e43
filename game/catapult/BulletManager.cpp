// The spawn cycle and the base ball.
#include "game/catapult/BulletManager.h"

#include "game/catapult/StoredIndex.h"
#include "game/events/GameNames.h"
#include "platform/app/Log.h"
#include "platform/prefs/Settings.h"

namespace Talvo::Game {

namespace {
// Keeps the list of ball templates that the catapult copies in turn, filled with the current base
// template once per spawn point of the current carrier. A power upgrade advances the base template
// and refills the list at once, a capacity upgrade refills it after a short wait, and a picked-up
// ball replaces the oldest entry. Only the base template's index is stored between runs.
constexpr const char* kBulletIndexKey = "bulletIndex";
// Shorter than the catapult's 0.1 s refill wait, so that the refill takes the new cycle.
constexpr float kCapacityRebuildDelay = 0.05f;
}  // namespace

void BulletManager::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("bulletTemplates", bulletTemplates);
  v.Field("currentBullet", currentBullet);
  v.Field("bulletsToSpawn", bulletsToSpawn);
  v.Field("bulletsToSpawnIndex", bulletsToSpawnIndex);
  v.Field("bulletToSpawnCount", bulletToSpawnCount);
  v.Field("carrierManager", carrierManager);
}

// Needs the carrier manager to have chosen its carrier already, which it does in OnCreate. Without
// a usable template index, the cycle stays as the data set it.
void BulletManager::OnStart() {
  std::optional<int32_t> index = StoredIndex::Read(kBulletIndexKey, 0, bulletTemplates.size(),
                                                   *this, "BulletManager.bulletTemplates");
  if (!index) return;
  bulletIndex = *index;
  currentBullet = bulletTemplates[static_cast<size_t>(bulletIndex)];
  // The cycle gets the base template on top of whatever the data put there.
  const Carrier* carrier = carrierManager ? carrierManager->currentCarrier.get() : nullptr;
  if (!carrier) {
    Platform::Log::Error("Failed to fill the spawn cycle of '" + name() +
                         "': BulletManager.carrierManager has no current carrier.");
    return;
  }
  const size_t points = carrier->bulletSpawnTransforms.size();
  for (size_t i = 0; i < points; ++i) bulletsToSpawn.push_back(currentBullet);
  bulletToSpawnCount = static_cast<int32_t>(points);
}

// Clearing drops picked-up balls from the cycle as well. The position in the cycle is not reset,
// and with no carrier the old cycle is kept whole.
void BulletManager::RebuildCycle() {
  const Carrier* carrier = carrierManager ? carrierManager->currentCarrier.get() : nullptr;
  if (!carrier) {
    Platform::Log::Error("Failed to rebuild the spawn cycle of '" + name() +
                         "': BulletManager.carrierManager has no current carrier.");
    return;
  }
  const size_t points = carrier->bulletSpawnTransforms.size();
  bulletsToSpawn.clear();
  for (size_t i = 0; i < points; ++i) bulletsToSpawn.push_back(currentBullet);
  bulletToSpawnCount = static_cast<int32_t>(points);
}

// The carrier manager handles the same upgrade event, and the wait lets it switch first whichever
// handler runs earlier. Rebuilding at once could count the spawn points of the old carrier.
Platform::Routine BulletManager::RebuildCycleAfterCapacity() {
  co_await Platform::WaitForSeconds{kCapacityRebuildDelay};
  RebuildCycle();
}

void BulletManager::OnUpgrade(Platform::Object*, const PermanentUpgradeEvent& e) {
  if (e.upgradeName == UpgradeNames::Power) {
    // The size is made signed before subtracting, so an empty list gives -1 and returns here
    // instead of wrapping to a huge number. With 4 templates, index 3 is the last and a further
    // upgrade changes and stores nothing.
    if (bulletIndex >= static_cast<int32_t>(bulletTemplates.size()) - 1) return;
    ++bulletIndex;
    currentBullet = bulletTemplates[static_cast<size_t>(bulletIndex)];
    Platform::Settings::Current().SetInt(kBulletIndexKey, bulletIndex);
    // Without this the cycle would go on handing out copies of the previous base template.
    RebuildCycle();
  } else if (e.upgradeName == UpgradeNames::Capacity) {
    StartRoutine(RebuildCycleAfterCapacity());
  }
}

void BulletManager::OnBallCollectibleCollected(Platform::Object*,
                                               const BallCollectibleCollectedEvent& e) {
  Bullet* picked = e.ballTemplateToSpawn.get();
  if (!picked) {
    Platform::Log::Error("Failed to add a picked-up ball to the spawn cycle of '" + name() +
                         "': the event names no ball template.");
    return;
  }
  // The template itself carries the new power, so every later copy of it does too.
  picked->bulletPower = e.value;
  if (bulletsToSpawn.empty()) {
    Platform::Log::Error("Failed to add a picked-up ball to the spawn cycle of '" + name() +
                         "': BulletManager.bulletsToSpawn is empty.");
    return;
  }
  // Removing one entry and adding one keeps the length, so bulletToSpawnCount needs no change.
  // Picking up P turns A, B, C into B, C, P.
  bulletsToSpawn.erase(bulletsToSpawn.begin());
  bulletsToSpawn.push_back(picked);
}

}  // namespace Talvo::Game
