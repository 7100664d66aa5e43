// MoneyManager: the player's money, one stored whole number shown on a label. It lives for
// the whole run (an application-wide singleton) and pays for permanent upgrades.
#pragma once

#include <cstdint>

#include "core/EventBus/EventListener.h"
#include "core/EventBus/EventSubscription.h"
#include "game/events/PermanentUpgradeEvent.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Singleton.h"
#include "platform/ui/Text.h"
#include "upgrades/ResourceChangeEvent.h"

class MoneyManager final : public Platform::GlobalSingleton<MoneyManager> {
  PLATFORM_TYPE_NAME(MoneyManager)

 public:
  static constexpr const char* kMoneyKey = "CurrentMoney";
  static constexpr int32_t kDefaultMoney = 100;
  // The upgrade resource whose changes (the cheat menu's coin grant among them) are money.
  static constexpr const char* kCoinResourceName = "Coin";

  // Set per scene.
  Platform::Ref<Platform::Text> moneyText;
  // Stored under "CurrentMoney". Others read and write it directly (the upgrade buttons
  // read it every frame; the reward panel adds to it, then refreshes and saves).
  int32_t currentMoney = 0;

  void LoadMoney();
  // Stores the money and flushes the settings store.
  void SaveMoney();
  void UpdateMoneyText();
  void AddMoney(int32_t amount);
  // Leaves the money as it is (and says so) when it does not cover the amount; saves
  // either way.
  void SpendMoney(int32_t amount);

  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void Reflect(Platform::Visitor& v) override;

 private:
  void OnPermanentUpgrade(Platform::Object* sender, const Talvo::Game::PermanentUpgradeEvent& e);
  // A change of "Coin" adds its amount, rounded to whole money; a loss stops at 0.
  void OnResourceChange(Platform::Object* sender,
                        const Talvo::Hestor::UpgradeSystem::ResourceChangeEvent& e);

  Talvo::Hestor::Common::EventBus::EventSubscription<
      Talvo::Hestor::UpgradeSystem::ResourceChangeEvent, &MoneyManager::OnResourceChange>
      resourceChange_{this};
};
