// Money and permanent upgrades: the stored money and when it is flushed, the purchase
// table of an upgrade button (first run, a purchase, the last level, too little money),
// a stored level outside the price list, and coins granted as an upgrade resource.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>
#if !defined(__EMSCRIPTEN__)
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "platform/prefs/SqliteSettingsStore.h"
#endif

#include "core/EventBus/EventBus.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/UpgradeButton.h"
#include "game/economy/UpgradeableData.h"
#include "game/events/PermanentUpgradeEvent.h"
#include "tests/game/economy/GameFixture.h"
#include "upgrades/ResourceChangeEvent.h"

namespace {

using Platform::LogLevel;
using Talvo::Game::PermanentUpgradeEvent;
using Talvo::Hestor::Common::EventBus::EventBus;

class EconomyTest : public GameTesting::GameTest {
 protected:
  EconomyTest() {
    firerate = std::make_unique<UpgradeableData>();
    firerate->upgradeableName = "Firerate";
    EventBus<PermanentUpgradeEvent>::AddListener({this, &EconomyTest::OnPurchase});
  }

  // An upgrade button with its two labels, as the tutorial screen has it.
  UpgradeButton& AddButton(UpgradeableData& data) {
    Platform::Canvas& canvas = Platform::UIFactory::CreateCanvas("Menu");
    Platform::Button& button = Platform::UIFactory::CreateButton(
        data.upgradeableName, canvas.transform(),
        Platform::UILayout::At({0.5f, 0.5f}, {0, 0}, {300, 300}), "");
    price = &Platform::UIFactory::CreateText("Price", button.transform(),
                                             Platform::UILayout::At({0.5f, 0}, {0, 40}, {200, 60}), "");
    level = &Platform::UIFactory::CreateText("Level", button.transform(),
                                             Platform::UILayout::At({0.5f, 1}, {0, -40}, {200, 60}), "");
    // Fields first, then creation, as a scene file has it.
    button.sceneObject().SetActive(false);
    UpgradeButton& upgrade = button.sceneObject().AddComponent<UpgradeButton>();
    upgrade.upgradeableData = &data;
    upgrade.priceText = price;
    upgrade.levelText = level;
    button.sceneObject().SetActive(true);
    this->button = &button;
    return upgrade;
  }
  void OnPurchase(Platform::Object*, const PermanentUpgradeEvent& e) {
    purchases.push_back(e.upgradeName + " " + std::to_string(e.level) + " " + std::to_string(e.price));
  }
  // What the button shows: "<price> / <level> / on|off".
  std::string Shown() const {
    return price->text() + " / " + level->text() + " / " + (button->interactable() ? "on" : "off");
  }
  // The button sits in the middle of the 540 x 960 screen.
  void Buy() { Tap({270, 480}); }

  std::unique_ptr<UpgradeableData> firerate;
  Platform::Button* button = nullptr;
  Platform::Text* price = nullptr;
  Platform::Text* level = nullptr;
  std::vector<std::string> purchases;
};

TEST_F(EconomyTest, FirstRunAndOnePurchase) {
  MoneyManager& money = AddMoneyManager();
  AddButton(*firerate);
  Frame();
  EXPECT_EQ(money.currentMoney, 100);
  EXPECT_EQ(moneyLabel->text(), "100");
  EXPECT_EQ(Shown(), "10 / Level 1 / on");
  EXPECT_TRUE(log->Contains(LogLevel::Info, "Money loaded!"));

  stored.clear();
  Buy();
  EXPECT_EQ(purchases, std::vector<std::string>{"Firerate 0 10"});
  EXPECT_EQ(money.currentMoney, 90);
  EXPECT_EQ(moneyLabel->text(), "90");
  EXPECT_EQ(Shown(), "15 / Level 2 / on");
  // The money is flushed (twice: by the spend and once more after it), then the level key
  // is written and flushed too.
  EXPECT_EQ(stored, (std::vector<std::string>{"set CurrentMoney=90", "save", "set CurrentMoney=90",
                                              "save", "set CurrentUpgradeLevelFirerate=1",
                                              "save"}));
}

#if !defined(__EMSCRIPTEN__)
// A process killed right after a purchase returns keeps both the lower money and the
// level bought with it.
TEST_F(EconomyTest, APurchaseSurvivesAKillRightAfterIt) {
  const std::string path = ::testing::TempDir() + "vr-purchase-" + std::to_string(::getpid()) +
                           ".sqlite";
  for (const char* suffix : {"", "-wal", "-shm", ".lock"}) std::remove((path + suffix).c_str());
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Platform::Settings::Install(Platform::SqliteSettingsStore::Open(path));
    AddMoneyManager();
    AddButton(*firerate);
    Frame();
    Buy();
    std::raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  auto store = Platform::SqliteSettingsStore::Open(path);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("CurrentMoney", -1), 90);
  EXPECT_EQ(store->GetInt("CurrentUpgradeLevelFirerate", -1), 1);
  store.reset();
  for (const char* suffix : {"", "-wal", "-shm", ".lock"}) std::remove((path + suffix).c_str());
}
#endif

TEST_F(EconomyTest, TheLastLevelShowsMaxWhenTheMoneyCoversItsPriceElseThePrice) {
  struct Case {
    int32_t startMoney;
    std::string shownInThePurchaseFrame, shownAfter;
  };
  // 10 + 15 + 20 = 45 spent in three purchases; the last price (25) is never charged.
  const Case cases[] = {{100, "25 / Level 4 / on", "MAX / Max Level / off"},
                        {65, "25 / Level 4 / off", "25 / Level 4 / off"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startMoney);
    Platform::Settings::Current().DeleteAll();
    Platform::Settings::Current().SetInt("CurrentMoney", c.startMoney);
    MoneyManager& money = AddMoneyManager();
    UpgradeButton& upgrade = AddButton(*firerate);
    Frame();
    Buy();
    Buy();
    Buy();
    EXPECT_EQ(money.currentMoney, c.startMoney - 45);
    EXPECT_EQ(Shown(), c.shownInThePurchaseFrame);
    EXPECT_TRUE(upgrade.IsMaxLevelReached);
    Frame();
    EXPECT_EQ(Shown(), c.shownAfter);
    Buy();
    EXPECT_EQ(purchases.size(), 3u) << "no purchase past the last level";
    EXPECT_EQ(Platform::Settings::Current().GetInt("CurrentUpgradeLevelFirerate"), 3);
    purchases.clear();
    Platform::DestroyImmediate(money.sceneObject());
    Platform::DestroyImmediate(button->transform().root()->sceneObject());
    MoneyManager::ResetForTests();
  }
}

TEST_F(EconomyTest, TooLittleMoneyDisablesUntilAClaimAndAnUncoveredPurchaseStillCounts) {
  Platform::Settings::Current().SetInt("CurrentMoney", 9);
  MoneyManager& money = AddMoneyManager();
  UpgradeButton& upgrade = AddButton(*firerate);
  Frame();
  EXPECT_EQ(Shown(), "10 / Level 1 / off");
  Buy();
  EXPECT_TRUE(purchases.empty());
  money.AddMoney(100);  // a claimed reward
  EXPECT_EQ(Shown(), "10 / Level 1 / off") << "the button follows on the next frame";
  Frame();
  EXPECT_EQ(Shown(), "10 / Level 1 / on");

  // A purchase the money does not cover (another spender got there first): the level
  // still rises, the money stays and the manager says so.
  money.currentMoney = 3;
  upgrade.Upgrade();
  EXPECT_EQ(money.currentMoney, 3);
  EXPECT_EQ(upgrade.currentUpgradeLevelForTests(), 1);
  EXPECT_TRUE(log->Contains(LogLevel::Info, "Not enough money!"));
}

TEST_F(EconomyTest, AStoredLevelOutsideThePriceListIsHeldAtItsEndWithOneError) {
  struct Case {
    int32_t stored;
    int32_t used;
    std::string error;
  };
  const Case cases[] = {
      {7, 3,
       "Failed to read the upgrade level 'CurrentUpgradeLevelFirerate': the stored 7 lies outside "
       "the 4 prices of 'Firerate'; using 3."},
      {-2, 0,
       "Failed to read the upgrade level 'CurrentUpgradeLevelFirerate': the stored -2 lies "
       "outside the 4 prices of 'Firerate'; using 0."},
  };
  AddMoneyManager();
  for (const Case& c : cases) {
    log->Clear();
    Platform::Settings::Current().SetInt("CurrentUpgradeLevelFirerate", c.stored);
    UpgradeButton& upgrade = AddButton(*firerate);
    Frame(2);
    EXPECT_EQ(upgrade.currentUpgradeLevelForTests(), c.used);
    EXPECT_EQ(log->Messages(LogLevel::Error), std::vector<std::string>{c.error});
    Platform::DestroyImmediate(button->transform().root()->sceneObject());
  }
}

TEST_F(EconomyTest, MoneyIsLoadedFromTheStoreAndADestroyedButtonIgnoresClicks) {
  Platform::Settings::Current().SetInt("CurrentMoney", 250);
  MoneyManager& money = AddMoneyManager();
  UpgradeButton& upgrade = AddButton(*firerate);
  Frame();
  EXPECT_EQ(moneyLabel->text(), "250");
  // The button's own component goes; the click list it added to stays on the button.
  Platform::DestroyImmediate(upgrade);
  Buy();
  EXPECT_TRUE(purchases.empty());
  EXPECT_EQ(money.currentMoney, 250);
}

}  // namespace

namespace {

// The cheat menu's coin grant is a change of the "Coin" resource; it reaches the money the
// upgrade buttons spend, shown and stored, and a loss never takes the money below 0.
TEST_F(EconomyTest, ACoinResourceChangeIsMoney) {
  using Talvo::Hestor::UpgradeSystem::ResourceChangeEvent;
  struct Case {
    const char* resource;
    float change;
    int32_t money;
  };
  const Case cases[] = {
      {"Coin", 50, 150}, {"Coin", -50, 50}, {"Coin", -500, 0}, {"Coin", 2.6f, 103}, {"Gem", 50, 100},
  };
  MoneyManager& money = AddMoneyManager();
  Frame();
  for (const Case& c : cases) {
    money.currentMoney = 100;
    EventBus<ResourceChangeEvent>::Emit(nullptr, ResourceChangeEvent(c.resource, c.change));
    EXPECT_EQ(money.currentMoney, c.money) << c.resource << " " << c.change;
    if (std::string(c.resource) == "Coin") {
      EXPECT_EQ(moneyLabel->text(), std::to_string(c.money)) << c.change;
      EXPECT_EQ(Platform::Settings::Current().GetInt(MoneyManager::kMoneyKey), c.money) << c.change;
    }
  }
  // Granted coins buy an upgrade the money did not cover before.
  money.currentMoney = 0;
  AddButton(*firerate);
  EventBus<ResourceChangeEvent>::Emit(nullptr, ResourceChangeEvent("Coin", 50));
  Frame();
  Buy();
  EXPECT_EQ(purchases, std::vector<std::string>{"Firerate 0 10"});
  EXPECT_EQ(money.currentMoney, 40);
}

}  // namespace
