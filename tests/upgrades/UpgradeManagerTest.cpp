// The upgrade manager: buying a stage for its price, the rewarded-ad path that charges
// nothing, maxable and non-maxable last stages, stored stages announced at start, and the
// errors of missing or duplicate resources and surplus buttons.
#include <gtest/gtest.h>

#include <stdexcept>

#include "ops/Ads/Events/RewardedWatchedEvent.h"
#include "tests/upgrades/UpgradeFixture.h"

namespace {

using namespace UpgradeTesting;
using Platform::LogLevel;

// Plays purchases through the real manager, button and resource, with only the ad service and the
// settings store replaced. Each test sets stored stages and coin amounts first, joins the parts
// with Manager and runs one frame so that the manager starts; clicks after that take effect at
// once, without another frame. Results are read from the applied list, the coin, the store, the
// log and the button's labels. OnWatched adds the rewarded-ad events and their sender for the one
// test that listens to them.
class UpgradeManagerTest : public UpgradeTest {
 public:
  void OnWatched(Platform::Object* sender,
                 const Talvo::Hestor::Common::Ops::RewardedWatchedEvent& e) {
    watchedEvents.push_back(e.description);
    watchedSender = sender;
  }
  std::vector<std::string> watchedEvents;
  Platform::Object* watchedSender = nullptr;
};

TEST_F(UpgradeManagerTest, AStageIsBoughtForItsPriceAndStoredWhenPersistent) {
  for (bool persistent : {true, false}) {
    SCOPED_TRACE(persistent ? "persistent" : "not persistent");
    // Both rounds share one fixture, so the stage stored and the events noted by the first must
    // not leak into the second.
    store().DeleteAll();
    applied.clear();
    auto& coin = Coin(10);
    ButtonParts parts = MakeButton("Speed Button");
    auto& manager = Manager(coin, Upgrade(persistent ? "speed" : "size", persistent, false), parts);
    Frame();
    // Nothing is stored, so stage 0 with its value 1 is announced. The label shows 10, the price
    // of the next stage, not the 0 of the current one.
    EXPECT_EQ(applied, (std::vector<std::string>{"0:1"}));
    EXPECT_EQ(parts.name->text(), "Speed");
    EXPECT_EQ(parts.level->text(), "Lvl 0");
    EXPECT_EQ(parts.price->text(), "10");
    EXPECT_TRUE(parts.press->interactable());

    parts.button->OnButtonClick();
    EXPECT_EQ(applied, (std::vector<std::string>{"0:1", "0:2"}));
    EXPECT_EQ(manager.StageOf(0), 1);
    EXPECT_EQ(coin.value, 0);
    // The stage goes up in both rounds, but only a persistent upgrade leaves a key in the store.
    EXPECT_EQ(store().HasKey(persistent ? "speed" : "size"), persistent);
    if (persistent) {
      EXPECT_EQ(store().GetInt("speed"), 1);
    }
    // The spend redrew the button: the next stage costs 20, which 0 coins cannot pay.
    EXPECT_EQ(parts.level->text(), "Lvl 1");
    EXPECT_EQ(parts.price->text(), "20");
    EXPECT_FALSE(parts.press->interactable());
    EXPECT_TRUE(parts.tint->sceneObject().activeSelf());
    // The manager goes first because it refers to the coin and the button; the next round then
    // starts with no older manager in the scene.
    Platform::DestroyImmediate(&manager.sceneObject());
    Platform::DestroyImmediate(&coin.sceneObject());
    Platform::DestroyImmediate(&parts.button->sceneObject());
  }
}

TEST_F(UpgradeManagerTest, AClickThatCannotBePaidAsksForARewardedAdThatChargesNothing) {
  EB::EventBus<Talvo::Hestor::Common::Ops::RewardedWatchedEvent>::AddListener(
      {this, &UpgradeManagerTest::OnWatched});
  RegisterAds();
  auto& coin = Coin(5);
  ButtonParts parts = MakeButton("Speed Button");
  // Set before the manager starts, because the first frame already draws the ad button in place of
  // the price: 5 coins cannot pay 10.
  parts.button->enableRewardedOnInsufficientResource = true;
  auto& manager = Manager(coin, Upgrade("speed", true, false), parts);
  Frame();
  EXPECT_TRUE(parts.adButton->activeSelf());
  EXPECT_FALSE(parts.price->sceneObject().activeSelf());

  parts.button->OnButtonClick();
  // Asserted rather than expected, as the lines below index the first request.
  ASSERT_EQ(ads.watched.size(), 1u);
  EXPECT_FALSE(ads.withCancel[0]);  // only a watched callback
  EXPECT_EQ(manager.StageOf(0), 0);
  // Stands for the ad having been watched. Only now does the stage rise, and the 5 coins stay
  // untouched.
  ads.watched[0]();
  EXPECT_EQ(manager.StageOf(0), 1);
  EXPECT_EQ(coin.value, 5);
  EXPECT_EQ(applied.back(), "0:2");
  EXPECT_EQ(watchedEvents, (std::vector<std::string>{"Speed"}));
  EXPECT_EQ(watchedSender, &manager);
  EXPECT_EQ(parts.level->text(), "Lvl 1");

  // The ad button of the widget takes the same path.
  parts.button->OnRewardedAdButtonClicked();
  // The second request is only recorded; its callback is not run, so no further stage is granted.
  EXPECT_EQ(ads.watched.size(), 2u);
}

TEST_F(UpgradeManagerTest, TheLastStageIsMaxedUnlessNonMaxable) {
  for (bool nonMaxable : {false, true}) {
    SCOPED_TRACE(nonMaxable ? "non-maxable" : "maxable");
    applied.clear();
    const std::string key = nonMaxable ? "endless" : "speed";
    // Stage 2 is the last of three and carries the value 3, hence the announced "0:3".
    store().SetInt(key, 2);
    auto& coin = Coin(50);
    ButtonParts parts = MakeButton("Speed Button");
    auto& manager = Manager(coin, Upgrade(key, true, nonMaxable), parts);
    Frame();
    // The stored stage is announced before any click.
    EXPECT_EQ(applied, (std::vector<std::string>{"0:3"}));
    EXPECT_EQ(parts.level->text(), "Lvl 2");
    EXPECT_EQ(parts.max->text(), nonMaxable ? "" : "fully upgraded");
    EXPECT_EQ(parts.press->interactable(), nonMaxable);
    if (nonMaxable) {
      EXPECT_EQ(parts.price->text(), "20");
      parts.button->OnButtonClick();
      // With no further stage, the last price is charged again: 50 - 20 leaves 30. The stage stays
      // 2 and the same value is applied once more.
      EXPECT_EQ(coin.value, 30);
      EXPECT_EQ(manager.StageOf(0), 2);
      EXPECT_EQ(applied, (std::vector<std::string>{"0:3", "0:3"}));
    }
    Platform::DestroyImmediate(&manager.sceneObject());
    Platform::DestroyImmediate(&coin.sceneObject());
    Platform::DestroyImmediate(&parts.button->sceneObject());
  }
}

TEST_F(UpgradeManagerTest, ResourceAndButtonErrorsNameWhatIsWrong) {
  auto& coin = Coin(10);
  ButtonParts parts = MakeButton("Speed Button");
  ButtonParts extra = MakeButton("Extra Button");
  auto& gemUpgrade = Upgrade("gems", false, false, "Gem");
  auto& manager = Manager(coin, gemUpgrade, parts);
  // No frame has run since the manager was made, so its start still sees this second button
  // without an upgrade.
  manager.upgradeButtons.push_back(extra.button);
  Frame();
  // The engine's hook boundary logs what the drawing threw.
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "Failed to run OnStart on 'Upgrades': Failed to draw the upgrade "
                            "'gems' of 'Upgrades': no resource named "
                            "'Gem' is registered with the UpgradeManager. Add it to "
                            "UpgradeManager.resources."));
  EXPECT_EQ(log->Messages(LogLevel::Error).size(), 2u);
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "Failed to set up the upgrade buttons of 'Upgrades': UpgradeManager "
                            "has 2 upgradeButtons but only 1 upgrades; the buttons from 1 on are "
                            "left as they are."));
  // Called directly and not through an engine hook, so the missing "Gem" reaches the test as an
  // exception instead of a log entry.
  EXPECT_THROW(manager.OnUpgradeClicked(0), std::out_of_range);
  EXPECT_THROW(manager.RemoveResource("Gem"), std::out_of_range);
  EXPECT_THROW(manager.AddResource(coin), std::invalid_argument);

  // An id that is no upgrade is reported and changes nothing.
  manager.OnUpgradeClicked(4);
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "Failed to buy the upgrade 4 of 'Upgrades': the UpgradeManager has 1 "
                            "upgrades."));
  // Removed, the resource no longer redraws the manager.
  manager.RemoveResource("Coin");
  // Emptied so that the count covers Earn alone. A redraw would run into the missing "Gem" again,
  // so zero errors shows that none took place.
  log->Clear();
  coin.Earn(1);
  EXPECT_EQ(log->Count(LogLevel::Error), 0u);
}

TEST_F(UpgradeManagerTest, AStoredStageOutsideTheStagesIsClamped) {
  // Three stages allow 0 to 2, so 7 becomes 2, whose value 3 is announced.
  store().SetInt("speed", 7);
  auto& coin = Coin(0);
  ButtonParts parts = MakeButton("Speed Button");
  Manager(coin, Upgrade("speed", true, false), parts);
  Frame();
  EXPECT_EQ(applied, (std::vector<std::string>{"0:3"}));
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "Failed to load the stage of the upgrade 'speed': the stored stage 7 "
                            "is not one of its 3 stages; using stage 2."));
}

}  // namespace
