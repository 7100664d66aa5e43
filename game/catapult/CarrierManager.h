// CarrierManager: which of the vehicle's carriers is in use (exactly one is shown); the
// "Capacity" upgrade moves on to a larger one. One per scene, reached as Instance().
#pragma once

#include <cstdint>
#include <vector>

#include "core/EventBus/EventSubscription.h"
#include "game/catapult/Carrier.h"
#include "game/events/PermanentUpgradeEvent.h"
#include "game/events/UpgradeCommandEvent.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Singleton.h"
#include "platform/engine/TypeName.h"
#include "platform/render/ParticleSystem.h"

namespace Talvo::Game {

class CarrierManager : public Platform::SceneSingleton<CarrierManager> {
  PLATFORM_TYPE_NAME(CarrierManager)

 public:
  // In upgrade order; each has at least as many spawn points as the one before.
  std::vector<Platform::Ref<Carrier>> carriers;
  Platform::Ref<Carrier> currentCarrier;
  int32_t currentCarrierIndex = 0;
  // Played on a permanent capacity upgrade.
  Platform::Ref<Platform::ParticleSystem> particleSystem;

  void OnTemporaryUpgrade(Platform::Object* sender, const UpgradeCommandEvent& e);
  void OnUpgrade(Platform::Object* sender, const PermanentUpgradeEvent& e);

  void OnCreate() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  // Shows carriers[index] (kept within the list) and hides the others.
  void SelectCarrier(int64_t index);

  Hestor::Common::EventBus::EventSubscription<PermanentUpgradeEvent, &CarrierManager::OnUpgrade>
      upgrades_{this};
  Hestor::Common::EventBus::EventSubscription<UpgradeCommandEvent,
                                              &CarrierManager::OnTemporaryUpgrade>
      commands_{this};
};

}  // namespace Talvo::Game
