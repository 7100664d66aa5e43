// The cheat tools: the stopwatch's texts and states in real time, the ad blockers (the
// last block wins; each keeps its own selection), the advertisement switches and the
// coin grant.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/CheatMenu/CheatMenu.h"
#include "devtools/CheatTools/EarnCoinCheat.h"
#include "devtools/CheatTools/GenericAdBlockerMenu.h"
#include "devtools/CheatTools/Timekeeper.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/ui/UIFactory.h"
#include "tests/devtools/DevToolsFixture.h"
#include "upgrades/UpgradeResource.h"

using namespace DevToolsTesting;
using namespace Talvo::Hestor::Common::Cheats;
using LevelTesting::LM::Levels::LevelAdRelation;
using Platform::LogLevel;
namespace EB = Talvo::Hestor::Common::EventBus;

namespace {

class CheatToolsTest : public DevToolsTest {
 protected:
  // The game's cheat menu, made directly from its template.
  CheatMenu& MakeMenu() {
    Platform::AssetDatabase& resources = InstallGameResources();
    Platform::ObjectTemplate* t =
        resources.LoadTemplate("templates/devtools/CheatMenu.template.json");
    // The function returns a value, so gtest's ASSERT macros, which return nothing, cannot be used
    // here. The same holds in Tool.
    EXPECT_NE(t, nullptr);
    return *Platform::Instantiate(*t).GetComponent<CheatMenu>();
  }
  template <class T>
  T& Tool(CheatMenu& menu) {
    // The tools sit on objects below the menu, so the search covers its children and needs no
    // fixed path into the template.
    T* tool = menu.sceneObject().GetComponentInChildren<T>();
    EXPECT_NE(tool, nullptr);
    return *tool;
  }
  // Real seconds in steps of 0.1 s.
  void RunSeconds(double seconds) {
    // Adding 0.5 rounds to the nearest whole number of ticks. Without it a product such as 10.999
    // would be cut to 10 and lose a tenth of a second.
    for (int i = 0, n = static_cast<int>(seconds * 10 + 0.5); i < n; ++i) runtime().Tick(0.1);
  }
};

TEST_F(CheatToolsTest, StopwatchTextsInRealTime) {
  Boot();
  CheatMenu& menu = MakeMenu();  // opening pauses the game: the stopwatch runs on
  Timekeeper& watch = *menu.timekeeper;
  // The whole test rests on this: only with game time standing still do the labels prove that the
  // stopwatch counts real time.
  ASSERT_EQ(Platform::Time::timeScale(), 0.0f);
  watch.OnStartPauseButtonClicked();
  struct Step {
    double until;  // seconds since the start
    const char* label;
  };
  double elapsed = 0;
  for (const Step& s :
       std::vector<Step>{{59.9, "00 : 59"}, {61, "01 : 01"}, {6000.5, "100 : 00"}}) {
    RunSeconds(s.until - elapsed);
    // RunSeconds takes a duration while the steps give points in time, so each step runs only the
    // difference: 59.9, then 1.1, then 5939.5 seconds.
    elapsed = s.until;
    EXPECT_EQ(watch.timeLabel->text(), s.label) << s.until;
  }
}

TEST_F(CheatToolsTest, StopwatchStates) {
  Boot();
  CheatMenu& menu = MakeMenu();
  Timekeeper& watch = *menu.timekeeper;
  // Three presses start, pause and start again with a second after each. The middle second falls
  // in the pause, so the label shows 2 seconds, while the counter counts all 3 presses.
  watch.startPauseButton->Press();
  RunSeconds(1);
  watch.startPauseButton->Press();
  RunSeconds(1);
  watch.startPauseButton->Press();
  RunSeconds(1);
  EXPECT_EQ(watch.startPauseCounter(), 3);
  EXPECT_TRUE(watch.isRunning());
  EXPECT_EQ(watch.startPauseText->text(), "PAUSE");
  EXPECT_EQ(watch.timeLabel->text(), "00 : 02");

  watch.clearButton->Press();
  EXPECT_FALSE(watch.isRunning());
  EXPECT_EQ(watch.startPauseCounter(), 0);
  EXPECT_EQ(watch.timeLabel->text(), "00 : 00");
  EXPECT_EQ(watch.startPauseText->text(), "START");
  // A marker text makes a rewrite visible: if the second clear touched the label, "00 : 00" would
  // replace it.
  watch.timeLabel->SetText("untouched");
  watch.clearButton->Press();  // at 0 already: nothing
  EXPECT_EQ(watch.timeLabel->text(), "untouched");

  // With the toggle on, closing the menu starts a stopped stopwatch and pauses a running one.
  watch.startWhenMenuClosedToggle->SetIsOn(true);
  // After the clear the counter is at 0. This close starts the watch and counts 1; the next close
  // pauses it and counts 2. Opening the menu in between must leave the watch running.
  menu.CloseMenu();
  EXPECT_TRUE(watch.isRunning());
  menu.OpenMenu();
  menu.CloseMenu();
  EXPECT_FALSE(watch.isRunning());
  EXPECT_EQ(watch.startPauseCounter(), 2);
}

TEST_F(CheatToolsTest, TheLastBlockWinsAndEachBlockerKeepsItsSelection) {
  Boot();
  CheatMenu& menu = MakeMenu();
  AddBlocker& noInterstitials = *menu.ISAdBlocker;
  AddBlocker& noRewarded = *menu.RVAdBlocker;
  EXPECT_EQ(noRewarded.blockSelectedLabel->text(), "No rewarded: lvl0");

  // The order matters: the block on all levels comes first, and the later block on a single level
  // must replace it for that level only.
  noInterstitials.blockAdAllLevelsButton->Press();
  noRewarded.levelsDropdown->SetValue(2);
  noRewarded.blockAdSelectedLevelButton->Press();
  EXPECT_EQ(noRewarded.blockSelectedLabel->text(), "No rewarded: lvl2");
  // The two blockers are separate objects, so choosing level 2 in one leaves the other's index and
  // label at 0.
  EXPECT_EQ(noInterstitials.SelectedLevelIndex, 0);
  EXPECT_EQ(noInterstitials.blockSelectedLabel->text(), "No interstitials: lvl0");
  std::vector<LevelAdRelation> relations;
  for (int32_t i = 0; i < database().LevelCount(); ++i)
    relations.push_back(database().Item(i).LevelAdRelation());
  const auto NI = LevelAdRelation::NoInterstitial;
  EXPECT_EQ(relations, (std::vector<LevelAdRelation>{NI, NI, LevelAdRelation::NoRewarded, NI, NI}));
  // Level 2 was blocked for interstitials before. That it may show them again proves the relation
  // was replaced and not combined with the new one.
  EXPECT_TRUE(database().Item(2).CanShowInter());
  EXPECT_FALSE(database().Item(2).CanShowRewarded());

  // Once the menu is gone its buttons no longer reach the blockers.
  Platform::DestroyImmediate(&menu.sceneObject());
}

TEST_F(CheatToolsTest, AdSwitchesFollowTheParameterTable) {
  Boot();
  // Without the parameters every switch starts on.
  {
    // The table exists but has no entries, which is a different case from having no table.
    MakeTable({});
    CheatMenu& menu = MakeMenu();
    Frame();
    auto& switches = Tool<GenericAdBlockerMenu>(menu);
    EXPECT_TRUE(switches.intAdEnabled && switches.rwAdEnabled && switches.bannerAdEnabled);
    EXPECT_EQ(switches.toggleBannerAdButton->buttonText->text(), "BAN ADS ON");
    EXPECT_TRUE(log->Contains(LogLevel::Info,
                              "Game Parameter table does not have value for banner_ad_enabled"));
    // The first menu and its table must be gone, so that the second half finds only the table and
    // menu made below.
    DestroyEverything();
  }
  GP::GameParameter interstitials;
  interstitials.name = "int_ad_enabled";
  interstitials.defaultValueString = "0";
  // The second parameter starts as a copy, so both its name and its default must be changed. No
  // banner parameter is made; the last part of the test relies on that gap.
  GP::GameParameter rewarded = interstitials;
  rewarded.name = "rw_ad_enabled";
  rewarded.defaultValueString = "1";
  GP::GameParameterTable& table = MakeTable({interstitials, rewarded});
  CheatMenu& menu = MakeMenu();
  Frame();
  auto& switches = Tool<GenericAdBlockerMenu>(menu);
  ToggleCheatButton& widget = *switches.toggleInterstitialAdButton;
  EXPECT_FALSE(switches.intAdEnabled);
  EXPECT_EQ(widget.buttonText->text(), "INT ADS OFF");
  EXPECT_EQ(widget.button->targetGraphic->color(), widget.offColor);

  // One press has to reach four places: the switch, the table, the store and the button's text and
  // colour. Each is checked, since updating one does not prove the others.
  widget.button->Press();
  EXPECT_TRUE(switches.intAdEnabled);
  EXPECT_EQ(table.GetValue("int_ad_enabled"), GP::GameParameterValue(1));
  EXPECT_EQ(store().GetInt("int_ad_enabled"), 1);
  EXPECT_EQ(widget.buttonText->text(), "INT ADS ON");
  EXPECT_EQ(widget.button->targetGraphic->color(), widget.onColor);
  switches.toggleRewardedAdButton->button->Press();
  EXPECT_EQ(table.GetValue("rw_ad_enabled"), GP::GameParameterValue(0));

  // The blockers' setters write the same switches; one the table lacks changes nothing.
  menu.ISAdBlocker->SetInterstitialAdsActive(false);
  EXPECT_EQ(table.GetValue("int_ad_enabled"), GP::GameParameterValue(0));
  menu.ISAdBlocker->SetBannerAdsActive(false);
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "Failed to set game parameter 'banner_ad_enabled' to '0': the "
                            "GameParameterTable on 'Parameters' has no parameter of that name. "
                            "Add it to the table's parameters."));
  // A refused name must not be stored either, or a value for a parameter the table does not know
  // would stay behind.
  EXPECT_FALSE(store().HasKey("banner_ad_enabled"));
}

TEST_F(CheatToolsTest, CoinGrantPassesTheTypedNumberToTheResource) {
  Boot();
  Platform::SceneObject& wallet = Platform::SceneObject::Create("Wallet");
  // The object is inactive while its fields are set, so the resource comes alive already named
  // "Coin" and holding 200.
  wallet.SetActive(false);
  auto& coins = wallet.AddComponent<Talvo::Hestor::UpgradeSystem::UpgradeResource>();
  coins.resourceName = "Coin";
  coins.value = 200;
  wallet.SetActive(true);
  CheatMenu& menu = MakeMenu();
  auto& grant = Tool<EarnCoinCheat>(menu);
  // The field takes digits and a sign only; what still gets through must be a 32-bit number.
  for (const char* typed : {"-50", "25", "99999999999", "-", ""}) {
    // The text is set straight on the field, so inputs that are hard to type still reach the
    // button's handler.
    grant.earningInput->SetTextWithoutNotify(typed);
    grant.earnButton->Press();
  }
  // Only the first two inputs count: 200 - 50 + 25 = 175. 99999999999 is above the 32-bit limit of
  // 2147483647, and "-" and the empty text hold no number; none of the three may change the
  // amount.
  EXPECT_EQ(coins.GetValue(), 175.0f);
  // The label shows the latest failure, which is the empty text, while the log keeps a message for
  // each.
  EXPECT_EQ(grant.errorText->text(), "Not a whole number: \"\"");
  EXPECT_TRUE(
      log->Contains(LogLevel::Error,
                    "Failed to grant 'Coin' from 'Coins': \"99999999999\" is not a whole number. "
                    "Type one such as 500 or -50."));
  EXPECT_EQ(log->Count(LogLevel::Error), 3u) << "one for each text that is not a number";
}

}  // namespace
