// Carrier selection, its stored index and its upgrades.
#include "game/catapult/CarrierManager.h"

#include "game/catapult/StoredIndex.h"
#include "game/events/GameNames.h"
#include "platform/app/Log.h"
#include "platform/prefs/Settings.h"

namespace Talvo::Game {

namespace {
// Chooses one carrier by index and activates its scene object while deactivating the others. The
// index is read from the settings at creation and moved by two events: a command shifts it by a
// given amount for now, and a permanent upgrade moves it one step and stores it. All changes go
// through SelectCarrier, which keeps index, reference and visibility in agreement.
constexpr const char* kCurrentCarrierKey = "CurrentCarrier";
}

void CarrierManager::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("carriers", carriers);
  v.Field("currentCarrier", currentCarrier);
  v.Field("currentCarrierIndex", currentCarrierIndex);
  v.Field("particleSystem", particleSystem);
}

// Runs before the OnStart of components created with it, so those can already read currentCarrier
// there.
void CarrierManager::OnCreate() {
  std::optional<int32_t> index =
      StoredIndex::Read(kCurrentCarrierKey, 0, carriers.size(), *this, "CarrierManager.carriers");
  if (!index) return;
  SelectCarrier(*index);
}

// Takes 64 bits so that an index plus a large command amount can be clamped without overflowing
// first.
void CarrierManager::SelectCarrier(int64_t index) {
  if (carriers.empty()) return;
  currentCarrierIndex = StoredIndex::Clamp(index, carriers.size());
  currentCarrier = carriers[static_cast<size_t>(currentCarrierIndex)];
  for (size_t i = 0; i < carriers.size(); ++i) {
    // Empty slots are skipped here but still count as positions, so selecting one leaves every
    // carrier hidden.
    if (Carrier* carrier = carriers[i].get()) {
      carrier->sceneObject().SetActive(static_cast<int32_t>(i) == currentCarrierIndex);
    }
  }
}

// The new index is not written to the settings here, unlike in OnUpgrade.
void CarrierManager::OnTemporaryUpgrade(Platform::Object*, const UpgradeCommandEvent& e) {
  if (e.upgradeName != UpgradeNames::Capacity) return;
  if (carriers.empty()) {
    Platform::Log::Error("Failed to change the carrier of '" + name() +
                         "': CarrierManager.carriers is empty.");
    return;
  }
  // A command past the last carrier stops at the last one.
  SelectCarrier(static_cast<int64_t>(currentCarrierIndex) + StoredIndex::Truncate(e.value));
}

void CarrierManager::OnUpgrade(Platform::Object*, const PermanentUpgradeEvent& e) {
  if (e.upgradeName != UpgradeNames::Capacity) return;
  // Plays before the list is examined, so the effect also appears when the last carrier is already
  // in use.
  if (Platform::ParticleSystem* particles = particleSystem.get()) particles->Play();
  if (carriers.empty()) {
    Platform::Log::Error("Failed to change the carrier of '" + name() +
                         "': CarrierManager.carriers is empty.");
    return;
  }
  int64_t next = currentCarrierIndex;
  // With 3 carriers, index 1 moves to 2 and index 2 stays. An unchanged index is still selected
  // and stored again.
  if (currentCarrierIndex < static_cast<int32_t>(carriers.size()) - 1) ++next;
  SelectCarrier(next);
  Platform::Settings::Current().SetInt(kCurrentCarrierKey, currentCarrierIndex);
}

}  // namespace Talvo::Game
