// The upgrade widgets: the button's level fills, its affordable / ad / tint states and the
// fully upgraded state; the description and number formats; the resource display's
// "infinite", its flight to the earn point and its single punch.
#include <gtest/gtest.h>

#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "tests/upgrades/UpgradeFixture.h"
#include "upgrades/UI/ResourceUI.h"
#include "upgrades/UI/UpdateUpgradeButtonVisualsAlways.h"
#include "upgrades/UpgradeText.h"

namespace {

using namespace UpgradeTesting;

// Builds small widget hierarchies in code, drives them by direct calls or simulated time, and
// reads back the texts, fills and active flags they leave. Buttons come from the fixture's
// MakeButton as a set of parts, so a test can look at each part of the button it has just updated.
// The timed tests step the clock with Frame and Seconds, and their checks depend on the total time
// stepped so far.
class UpgradeWidgetsTest : public UpgradeTest {};

TEST_F(UpgradeWidgetsTest, LevelFillsAndTheFullyUpgradedState) {
  ButtonParts p = MakeButton("Button");
  // Stage 1 of 3 fills the current bar to 1/3 and the next bar one stage further, to 2/3.
  p.button->UpdateButtonVisual("Speed", 1, 3, 20, true, "1", {2}, false);
  EXPECT_EQ(p.level->text(), "Lvl 1");
  EXPECT_FLOAT_EQ(p.current->fillAmount(), 1.0f / 3);
  EXPECT_FLOAT_EQ(p.next->fillAmount(), 2.0f / 3);
  EXPECT_EQ(p.value->text(), "2");
  EXPECT_EQ(p.description->text(), "<lowercase><#004DFF>+1</color> Speed increase</lowercase>");
  // The raw text keeps its tags, while the plain text drops them and applies the lowercase one, so
  // "Speed" becomes "speed".
  EXPECT_EQ(p.description->plainText(), "+1 speed increase");

  // Stages count from 0, so stage 2 of 3 is the last one, and the final false lets it count as the
  // end.
  p.button->UpdateButtonVisual("Speed", 2, 3, 20, true, "1", {3}, false);
  EXPECT_EQ(p.max->text(), "fully upgraded");
  EXPECT_FALSE(p.press->interactable());
  EXPECT_FALSE(p.levelBar->activeSelf());
  EXPECT_FALSE(p.priceHolder->activeSelf());
  EXPECT_FALSE(p.description->sceneObject().activeSelf());
  EXPECT_EQ(p.value->text(), "3");

  // A non-maxable one stays on sale at its last stage.
  ButtonParts q = MakeButton("Other");
  // Only the last argument differs from the call above; the new button keeps the parts hidden
  // there from affecting this result.
  q.button->UpdateButtonVisual("Speed", 2, 3, 20, true, "1", {3}, true);
  EXPECT_TRUE(q.press->interactable());
  EXPECT_EQ(q.max->text(), "");
  EXPECT_EQ(q.price->text(), "20");
}

TEST_F(UpgradeWidgetsTest, AffordableStates) {
  struct Case {
    bool affordable, rewardedOption, pressableBefore;
    bool adShown, priceShown, pressable, tintShown;
  };
  // With the ad option on, an unaffordable button swaps price for ad and leaves pressability as it
  // was. Without the option it becomes unpressable and tinted, even if it was pressable before.
  const Case cases[] = {
      {true, false, false, false, true, true, false},
      {true, true, false, false, true, true, false},
      {false, true, true, true, false, true, false},  // keeps its pressable state
      {false, true, false, true, false, false, false},
      {false, false, true, false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.affordable << c.rewardedOption << c.pressableBefore);
    ButtonParts p = MakeButton("Button");
    p.button->enableRewardedOnInsufficientResource = c.rewardedOption;
    p.press->SetInteractable(c.pressableBefore);
    // Starting hidden makes the last row prove that the tint is switched on, not merely left on.
    p.tint->sceneObject().SetActive(false);
    p.button->SetAffordableVisual(c.affordable);
    EXPECT_EQ(p.adButton->activeSelf(), c.adShown);
    EXPECT_EQ(p.price->sceneObject().activeSelf(), c.priceShown);
    EXPECT_EQ(p.coinIcon->activeSelf(), c.priceShown);
    EXPECT_EQ(p.press->interactable(), c.pressable);
    EXPECT_EQ(p.tint->sceneObject().activeSelf(), c.tintShown);
    // Removed at once, so buttons from earlier rows do not pile up in the scene.
    Platform::DestroyImmediate(&p.button->sceneObject());
  }
}

TEST_F(UpgradeWidgetsTest, NumbersUseTheGeneralFormat) {
  using US::FormatText;
  using US::GeneralNumber;
  EXPECT_EQ(GeneralNumber(0.5), "0.5");
  EXPECT_EQ(GeneralNumber(12.0), "12");
  // The float third widens to about 0.33333334; seven significant digits print it as 0.3333333.
  EXPECT_EQ(GeneralNumber(static_cast<double>(1.0f / 3)), "0.3333333");
  EXPECT_EQ(GeneralNumber(1234567.0), "1234567");
  EXPECT_EQ(FormatText("Lvl {0}", {"3"}), "Lvl 3");
  // Doubled braces stand for literal ones, giving "{a}", and {2} stays as written because only two
  // arguments are passed.
  EXPECT_EQ(FormatText("{{{0}}} {1} {2}", {"a", "b"}), "{a} b {2}");
  auto& upgrade = Upgrade("speed", false, false);
  upgrade.upgradeStage[1].UpgradedValue = {1.5f};
  EXPECT_EQ(upgrade.GetIncreaseAmountString(0), "0");
  EXPECT_EQ(upgrade.GetIncreaseAmountString(1), "0.5");
  // A price is still returned for stage 9, but a value can be absent, so callers must test it
  // before use.
  EXPECT_EQ(upgrade.GetPrice(9), 20);
  EXPECT_FALSE(upgrade.GetValue(3).has_value());
}

TEST_F(UpgradeWidgetsTest, ResourceDisplayShowsInfiniteFliesAndPunchesOnce) {
  auto& coin = Coin(5);
  auto& display = SceneObject::Create("Coin Display");
  // Kept inactive until its fields are assigned, so that the component is enabled with its
  // resource, text and icon in place.
  display.SetActive(false);
  auto& ui = display.AddComponent<US::UI::ResourceUI>();
  auto& text = SceneObject::Create("Amount", &display.transform()).AddComponent<Platform::Text>();
  auto& icon =
      SceneObject::Create("Icon", &display.transform()).AddComponent<Platform::RectTransform>();
  auto& earn = SceneObject::Create("Earn Point").AddComponent<Platform::RectTransform>();
  earn.transform().SetPosition({0, 100, 0});
  ui.resource = &coin;
  ui.resourceText = &text;
  ui.resourceIcon = &icon;
  ui.animationOnEarnPoint = &earn;
  display.SetActive(true);
  Frame();
  EXPECT_EQ(text.text(), "5");

  // One second out, two seconds at the earn point, one second back.
  coin.Earn(10);
  EXPECT_EQ(text.text(), "15");
  // 1.5 s falls inside the stay at the earn point, which lasts from 1 s to 3 s; the next step
  // reaches 4.1 s, just past the return.
  Seconds(1.5);
  EXPECT_EQ(display.transform().position(), Platform::Vector3(0, 100, 0));
  Seconds(2.6);
  EXPECT_EQ(display.transform().position(), Platform::Vector3(0, 0, 0));

  // Two changes within a second punch once: the punch ends a second after the first.
  ui.animationOnEarnPoint = nullptr;
  coin.Earn(1);
  EXPECT_TRUE(ui.IsPunching());
  Seconds(0.5);
  coin.Earn(1);
  EXPECT_EQ(text.text(), "17");
  // This is 1.05 s after the first change. Had the second change restarted the punch, it would run
  // until 1.5 s and still be active here.
  Seconds(0.55);
  EXPECT_FALSE(ui.IsPunching());
  EXPECT_EQ(icon.transform().localScale(), Platform::Vector3(1, 1, 1));

  coin.SetInfinity(true);
  EXPECT_EQ(text.text(), "infinite");
}

TEST_F(UpgradeWidgetsTest, RefresherVisitsFourTimesASecondWhileEnabled) {
  MakeButton("A");
  MakeButton("B");
  auto& refresher =
      SceneObject::Create("Refresher").AddComponent<US::UI::UpdateUpgradeButtonVisualsAlways>();
  EXPECT_EQ(refresher.buttonCount(), 2u);
  Seconds(1);
  // A visit is one pass over the buttons, not one per button: two buttons still give 4.
  EXPECT_EQ(refresher.visits(), 4);
  refresher.SetEnabled(false);
  Seconds(1);
  EXPECT_EQ(refresher.visits(), 4);
  refresher.SetEnabled(true);
  Seconds(0.1);
  // 0.1 s is shorter than the quarter-second interval, so the fifth visit comes without a full
  // wait after enabling.
  EXPECT_EQ(refresher.visits(), 5);
}

}  // namespace
