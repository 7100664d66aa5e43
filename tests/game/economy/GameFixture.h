// The fixture of the game's flow and economy tests: a headless runtime with a booted
// event-bus configuration, an event system on a 540 x 960 screen, and a settings store
// that journals every write and flush, so that tests can pin what reached storage when.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/EventBus/EventBusConfigModule.h"
#include "core/EventBus/EventBusResets.h"
#include "core/ModuleManagement/ModuleResets.h"
#include "game/economy/MoneyManager.h"
#include "platform/prefs/MemorySettingsStore.h"
#include "platform/prefs/Settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UIFactory.h"
#include "tests/support/EngineFixture.h"

namespace GameTesting {

// A memory store that notes "set <key>=<value>" and "save" in order.
class JournalStore final : public Platform::SettingsStore {
 public:
  explicit JournalStore(std::vector<std::string>* journal) : journal_(journal) {}
  bool HasKey(std::string_view key) const override { return inner_.HasKey(key); }
  int32_t GetInt(std::string_view key, int32_t d = 0) const override { return inner_.GetInt(key, d); }
  float GetFloat(std::string_view key, float d = 0) const override { return inner_.GetFloat(key, d); }
  std::string GetString(std::string_view key, std::string_view d = "") const override {
    return inner_.GetString(key, d);
  }
  void SetInt(std::string_view key, int32_t value) override {
    journal_->push_back("set " + std::string(key) + "=" + std::to_string(value));
    inner_.SetInt(key, value);
  }
  void SetFloat(std::string_view key, float value) override { inner_.SetFloat(key, value); }
  void SetString(std::string_view key, std::string_view value) override { inner_.SetString(key, value); }
  void DeleteKey(std::string_view key) override { inner_.DeleteKey(key); }
  void DeleteAll() override { inner_.DeleteAll(); }
  bool Save() override {
    journal_->push_back("save");
    return true;
  }

 private:
  std::vector<std::string>* journal_;
  Platform::MemorySettingsStore inner_;
};

class GameTest : public Testing::EngineTest {
 protected:
  GameTest() {
    Talvo::Hestor::Common::ModuleManagement::ModuleResets::ResetAllForTests();
    Talvo::Hestor::Common::EventBus::EventBusResets::ResetAllForTests();
    config.Bootstrap();
    Platform::Settings::Install(std::make_unique<JournalStore>(&stored));
    Platform::Screen::ResetForTests();
    Platform::Screen::SetSize(540, 960);
    events = std::make_unique<Platform::EventSystem>(runtime());
    MoneyManager::ResetForTests();
  }
  void TearDown() override {
    events.reset();
    EngineTest::TearDown();
    MoneyManager::ResetForTests();
    Platform::Screen::ResetForTests();
    Platform::Settings::ResetForTests();
    Talvo::Hestor::Common::EventBus::EventBusResets::ResetAllForTests();
    Talvo::Hestor::Common::ModuleManagement::ModuleResets::ResetAllForTests();
  }

  // A money manager on its own object with a label, started.
  MoneyManager& AddMoneyManager() {
    Platform::Canvas& hud = Platform::UIFactory::CreateCanvas("HUD");
    moneyLabel = &Platform::UIFactory::CreateText(
        "Money", hud.transform(), Platform::UILayout::At({0.5f, 1}, {0, -60}, {300, 80}), "");
    MoneyManager& money = hud.sceneObject().AddComponent<MoneyManager>();
    money.moneyText = moneyLabel;
    return money;
  }

  // Down and up at one point, delivered in the next frame.
  void Tap(Platform::Vector2 p) {
    events->Enqueue(Platform::InputEvent::Down(0, p));
    events->Enqueue(Platform::InputEvent::Up(0, p));
    Frame();
  }

  Talvo::Hestor::Common::EventBus::EventBusConfigModule config;
  std::vector<std::string> stored;
  std::unique_ptr<Platform::EventSystem> events;
  Platform::Text* moneyLabel = nullptr;
};

}  // namespace GameTesting
