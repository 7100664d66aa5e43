// The analytics relay: message texts, the overlay's duration rule, caller errors in custom
// events, and the configurable event's pairs with its invalid-pair line.
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/EventBus/EventBus.h"
#include "ops/Analytics/ConfigurableAnalyticsTest.h"
#include "ops/Analytics/ConfigurableEvent.h"
#include "ops/Analytics/Events/CustomAnalyticsEvent.h"
#include "ops/Analytics/Events/LevelCompleteAnalyticsEvent.h"
#include "ops/Analytics/Events/LevelFailedAnalyticsEvent.h"
#include "ops/Analytics/Events/LevelStartAnalyticsEvent.h"
#include "ops/Analytics/TalvoAnalytics.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "tests/ops/OpsFixture.h"

namespace {

namespace Ops = Talvo::Hestor::Common::Ops;
namespace EB = Talvo::Hestor::Common::EventBus;
using Ops::ConfigurableEvent;
using Ops::CustomAnalyticsEvent;
using Ops::TalvoAnalytics;
using Platform::LogLevel;
using Platform::SceneObject;

// Emits analytics events on their static buses and checks what a relay on the "Analytics" object
// does with them: which text lands in the label and when the overlay opens and shuts. Every test
// shares the relay, overlay and label that SetUp builds, and moves time on with Seconds() so that
// a scheduled hide can run. ConfigurableEvents take another path: the fixture listens for them
// itself and stores each event with its sender, for the tests of Send and of the driver component.
// Caller errors are read back from the captured log.
class AnalyticsTest : public OpsTesting::OpsTest {
 protected:
  // The overlay and label hang under the relay's object, and the relay's three fields are set
  // before the first Frame(), so it never runs a frame half wired.
  void SetUp() override {
    OpsTest::SetUp();
    auto& relayObject = SceneObject::Create("Analytics");
    overlay =
        &SceneObject::Create("Overlay", &relayObject.transform()).AddComponent<Platform::Canvas>();
    label = &SceneObject::Create("Message", &overlay->transform()).AddComponent<Platform::Text>();
    relay = &relayObject.AddComponent<TalvoAnalytics>();
    relay->analyticsMessageDuration = 3;
    relay->analyticsMessageCanvas = overlay;
    relay->analyticsMessageText = label;
    // Starts hidden, so a later Shown() can be true only because a message opened the overlay.
    overlay->sceneObject().SetActive(false);
    EB::EventBus<ConfigurableEvent>::AddListener({this, &AnalyticsTest::OnConfigurable});
    Frame();
  }
  bool Shown() const { return overlay->sceneObject().activeSelf(); }
  void OnConfigurable(Platform::Object* sender, const ConfigurableEvent& e) {
    configurable.push_back(e);
    senders.push_back(sender);
  }
  // The pointer form of any_cast gives null on a type mismatch instead of throwing, and it matches
  // the exact type. The int 1 becomes "1", while a const char* or a float would come out as "?".
  static std::string Text(const std::any& value) {
    if (auto* s = std::any_cast<std::string>(&value)) return *s;
    if (auto* i = std::any_cast<int>(&value)) return std::to_string(*i);
    return "?";
  }
  // An ordered map makes the comparison independent of the order in which the parameters were
  // stored.
  static std::map<std::string, std::string> Texts(const ConfigurableEvent& e) {
    std::map<std::string, std::string> out;
    for (const auto& [name, value] : e.parameters) out[name] = Text(value);
    return out;
  }

  TalvoAnalytics* relay = nullptr;
  Platform::Canvas* overlay = nullptr;
  Platform::Text* label = nullptr;
  std::vector<ConfigurableEvent> configurable;
  std::vector<Platform::Object*> senders;
};

TEST_F(AnalyticsTest, EventsShowTheirMessages) {
  using Names = std::optional<std::vector<std::string>>;
  using Values = std::optional<std::vector<float>>;
  // The emit step is a closure because each event type has its own bus, so one table row can't
  // just hold an event value.
  struct Case {
    const char* what;
    std::function<void()> emit;
    std::string text;
  };
  const Case cases[] = {
      {"level started",
       [] {
         EB::EventBus<Ops::LevelStartAnalyticsEvent>::Emit(nullptr, {3, 0});
       },
       "Level Started \n LevelIndex: 3 \n Score:0"},
      {"level completed",
       [] {
         EB::EventBus<Ops::LevelCompleteAnalyticsEvent>::Emit(nullptr, {12, -4});
       },
       "Level Completed \n LevelIndex: 12 \n Score:-4"},
      {"level failed",
       [] {
         EB::EventBus<Ops::LevelFailedAnalyticsEvent>::Emit(nullptr, {0, 250});
       },
       "Level Failed \n LevelIndex: 0 \n Score:250"},
      {"custom with names",
       [] {
         // Pairs are joined with nothing between them, hence "hp:3time:12.5", and the float 3
         // prints without decimals.
         EB::EventBus<CustomAnalyticsEvent>::Emit(
             nullptr, CustomAnalyticsEvent("Boss", Names({"hp", "time"}), Values({3, 12.5f})));
       },
       "Custom event: Boss, Parameters: hp:3time:12.5"},
      {"custom with more names than values",
       [] {
         // The name "time" has no value and is dropped without an error. The braces make a list of
         // one element, 3, not a list of three elements.
         EB::EventBus<CustomAnalyticsEvent>::Emit(
             nullptr,
             CustomAnalyticsEvent("Boss", Names({"hp", "time"}), Values(std::vector<float>{3})));
       },
       "Custom event: Boss, Parameters: hp:3"},
      {"custom without names",
       [] {
         // With no name list the text ends after the event's name, and the lone value is neither
         // shown nor reported.
         EB::EventBus<CustomAnalyticsEvent>::Emit(
             nullptr, CustomAnalyticsEvent("Boss", std::nullopt, Values(std::vector<float>{3})));
       },
       "Custom event: Boss"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.emit();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(label->text(), c.text);
    // 3.1 seconds are 186 frames, past the hide due after 3 seconds (180 frames). Each row
    // therefore ends with the overlay shut and leaves no pending hide to close the next row's
    // message.
    Seconds(3.1);
    EXPECT_FALSE(Shown());
  }
  EXPECT_EQ(log->Count(LogLevel::Error), 0u);
}

TEST_F(AnalyticsTest, ACustomEventWithTooFewNamesIsReportedAndShowsNothing) {
  // A known text in the label proves that a rejected event leaves it alone.
  label->SetText("before");
  EB::EventBus<CustomAnalyticsEvent>::Emit(
      nullptr,
      CustomAnalyticsEvent("Boss", std::vector<std::string>{"hp"}, std::vector<float>{3, 12.5f}));
  // A missing value list counts as no parameters, so one name is already an error here, although
  // surplus names beside a present list are accepted.
  EB::EventBus<CustomAnalyticsEvent>::Emit(
      nullptr, CustomAnalyticsEvent("Chest", std::vector<std::string>{"gold"}, std::nullopt));
  EXPECT_FALSE(Shown());
  EXPECT_EQ(label->text(), "before");
  EXPECT_EQ(log->Messages(LogLevel::Error),
            (std::vector<std::string>{
                "Failed to show the analytics event 'Boss' on 'Analytics': it has 2 parameters "
                "but 1 parameter names. Give each parameter one name.",
                "Failed to show the analytics event 'Chest' on 'Analytics': it has no parameters "
                "but 1 parameter names. Give each parameter one name."}));
}

// Times in frames: "first" at 0 schedules a hide for 180 and "second" at 60 one for 240. After 60
// + 117 = 177 frames the overlay is still open; six more pass 180 and it shuts, although "second"
// has been up for just 123 frames.
TEST_F(AnalyticsTest, TheFirstScheduledHideClosesTheOverlay) {
  relay->DisplayAnalyticsMessage("first");
  Seconds(1);
  relay->DisplayAnalyticsMessage("second");
  Seconds(1.95);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(label->text(), "second");
  Seconds(0.1);
  EXPECT_FALSE(Shown());
  // A hide scheduled before a new message may close it early, too.
  relay->DisplayAnalyticsMessage("third");
  // "third" appears at frame 183 and 66 frames lead to 249, past the hide that "second" left for
  // 240. Its own hide would be due at 363.
  Seconds(1.1);
  EXPECT_FALSE(Shown());
}

// No canvas is assigned here, and the relay uses the one beside it. It hides by disabling that
// component, since deactivating the object would take the relay down too.
TEST_F(AnalyticsTest, AnOverlayOnTheRelaysOwnObjectIsHiddenWithoutSilencingTheRelay) {
  auto& object = SceneObject::Create("Overlay Relay");
  auto& canvas = object.AddComponent<Platform::Canvas>();
  auto& own = object.AddComponent<TalvoAnalytics>();
  own.analyticsMessageDuration = 1;
  Frame();
  EB::EventBus<Ops::LevelStartAnalyticsEvent>::Emit(nullptr, {1, 0});
  Seconds(1.1);
  EXPECT_FALSE(canvas.enabled());
  // The second event proves that the relay still listens after its own hide.
  EB::EventBus<Ops::LevelStartAnalyticsEvent>::Emit(nullptr, {2, 0});
  EXPECT_TRUE(canvas.enabled());
}

TEST_F(AnalyticsTest, SendKeepsValidPairsAndReportsEachInvalidOne) {
#if defined(__EMSCRIPTEN__)
  // GTEST_SKIP returns from the test, so the capture below is never reached in that build.
  GTEST_SKIP() << "capturing standard output needs a real process (the browser build has none)";
#endif
  struct Case {
    const char* what;
    std::vector<std::any> list;
    std::map<std::string, std::string> kept;
    int invalidLines;
  };
  // The list is read two entries at a time. In the first row ("a", 1) is kept and (2, "b") fails
  // because its name is a number; in the odd row the last "b" has no partner. A bad pair does not
  // stop the pairs after it, and an empty list still emits one event.
  const Case cases[] = {
      {"a number where a name belongs",
       {std::string("a"), 1, 2, std::string("b")},
       {{"a", "1"}},
       1},
      {"a null value, then a text value", {"a", nullptr, "b", std::string("x")}, {{"b", "x"}}, 1},
      {"an empty value", {"a", std::any{}}, {}, 1},
      {"odd length", {"a", 1, "b"}, {{"a", "1"}}, 1},
      {"empty list", {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    configurable.clear();
    // The capture encloses Send alone, so the comparison with the expected lines can be exact.
    testing::internal::CaptureStdout();
    ConfigurableEvent::Send("Title", c.list);
    const std::string out = testing::internal::GetCapturedStdout();
    std::string expected;
    for (int i = 0; i < c.invalidLines; ++i)
      expected += "ConfigurableEvent: Invalid argument pair.\n";
    EXPECT_EQ(out, expected);
    ASSERT_EQ(configurable.size(), 1u);
    EXPECT_EQ(configurable[0].title, "Title");
    EXPECT_EQ(Texts(configurable[0]), c.kept);
    EXPECT_EQ(senders[0], nullptr);
  }
  // The invalid-pair line goes to standard output only.
  EXPECT_EQ(log->Count(LogLevel::Error), 0u);
}

TEST_F(AnalyticsTest, TheTestDriverSendsItsListsOrReportsMissingNames) {
  auto& driver = SceneObject::Create("Driver").AddComponent<Ops::ConfigurableAnalyticsTest>();
  driver.title = "Shop";
  // The third name has no value and is left out of the event, which arrives with two pairs.
  driver.parameterNames = {"item", "price", "unused"};
  driver.parameters = {"hat", "30"};
  driver.LaunchEvent();
  ASSERT_EQ(configurable.size(), 1u);
  EXPECT_EQ(Texts(configurable[0]),
            (std::map<std::string, std::string>{{"item", "hat"}, {"price", "30"}}));
  // The driver passes itself as the sender, where the static Send passes null.
  EXPECT_EQ(senders[0], &driver);

  driver.parameterNames = {"item"};
  driver.LaunchEvent();
  // Still the one event from the first launch: with two values for one name nothing is emitted,
  // not even the pair that has a name.
  EXPECT_EQ(configurable.size(), 1u);
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "Failed to launch the event 'Shop' of 'Driver': "
                            "ConfigurableAnalyticsTest has 2 parameters but only 1 "
                            "parameterNames. Give each parameter a name."));
}

}  // namespace
