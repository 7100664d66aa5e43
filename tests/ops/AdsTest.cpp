// The simulated ads: nothing loaded in the first 10 s, the load cycle and the gap after a
// shown ad, countdown lengths under a seeded generator, the countdown screens and how a
// rewarded ad ends, the frozen clock at time scale 0, banners, counts, and the demo driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/EventBus/EventBus.h"
#include "core/InterfaceBus/InterfaceBus.h"
#include "ops/Ads/Events/AdReadyEvent.h"
#include "ops/Ads/Events/AskLoadedAdCountEvent.h"
#include "ops/Ads/Events/InterstitialRequestedEvent.h"
#include "ops/Ads/Events/RewardedRequestedEvent.h"
#include "ops/Ads/FakeInterstitialAd.h"
#include "ops/Ads/FakeRewardedAd.h"
#include "ops/Ads/IAdvertisement.h"
#include "ops/Ads/TalvoAds.h"
#include "ops/Ads/TalvoOpsDemo.h"
#include "platform/engine/Errors.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/ops/OpsFixture.h"

namespace {

namespace Ops = Talvo::Hestor::Common::Ops;
namespace EB = Talvo::Hestor::Common::EventBus;
using Ops::AdReadyEvent;
using Ops::AskLoadedAdCountEvent;
using Ops::FakeInterstitialAd;
using Ops::FakeRewardedAd;
using Ops::IAdvertisement;
using Ops::InterstitialRequestedEvent;
using Ops::RewardedRequestedEvent;
using Ops::TalvoAds;
using Platform::LogLevel;
using Platform::SceneObject;
using Platform::Text;

// The fixture wires a TalvoAds component to two placeholder screens and moves simulated time with
// Frame and Seconds. An ad loads after a random wait and is announced by a ready event; a request,
// made through the interface or the event bus, then shows its screen, which counts down and calls
// back. Callbacks append text to calls and ready events are kept in ready, so the tests can
// compare order, number and time. Some tests call Display on a screen directly, which needs no
// loaded ad.
class AdsTest : public OpsTesting::OpsTest {
 protected:
  void SetUp() override {
    OpsTest::SetUp();
    interstitial = &Screen<FakeInterstitialAd>("Interstitial Screen", interstitialLabel);
    rewarded = &Screen<FakeRewardedAd>("Rewarded Screen", rewardedLabel);
    ads = &SceneObject::Create("Ops").AddComponent<TalvoAds>();
    // The screens are assigned before any frame runs. The scene objects own them; the fixture
    // keeps plain pointers.
    ads->fakeInterstitialAd = interstitial;
    ads->fakeRewardedAd = rewarded;
    EB::EventBus<AdReadyEvent>::AddListener({this, &AdsTest::OnAdReady});
  }
  void TearDown() override {
    // The time scale is global. Resetting it here keeps a test that stopped the clock from
    // freezing the next one, even if that test ended early on a failed assertion.
    Platform::Time::SetTimeScale(1);
    OpsTest::TearDown();
  }

  // An inactive placeholder screen with its countdown label.
  template <class T>
  T& Screen(const char* name, Text*& label) {
    auto& screen = SceneObject::Create(name);
    T& ad = screen.AddComponent<T>();
    label = &SceneObject::Create("Countdown", &screen.transform()).AddComponent<Text>();
    ad.countdownText = label;
    // The screen starts hidden, so Showing turns true only when something displays it.
    screen.SetActive(false);
    return ad;
  }

  std::function<void()> Note(std::string what) {
    // The text is captured by value because the callback may run many frames after the caller's
    // string is gone.
    return [this, what] { calls.push_back(what); };
  }
  std::function<void(int32_t)> NoteCode(std::string what) {
    // The failure code becomes part of the entry, so code 1 from the rewarded ad reads as "rw
    // failed 1".
    return [this, what](int32_t code) { calls.push_back(what + " " + std::to_string(code)); };
  }
  // The event travels as a shared pointer so that a listener can write its answer into the object
  // the caller still holds. Emit runs the listeners before it returns, so the result can be read
  // straight away. With no listener the field keeps its initial value, the no-response constant.
  static int32_t Ask(int32_t adType) {
    auto ask = std::make_shared<AskLoadedAdCountEvent>(adType);
    EB::EventBus<std::shared_ptr<AskLoadedAdCountEvent>>::Emit(nullptr, ask);
    return ask->numberOfLoadedAdsResult;
  }
  // Both ways an event request can end are noted, so a test sees unexpected callbacks as extra
  // entries in calls.
  void RequestBothByEvent() {
    EB::EventBus<InterstitialRequestedEvent>::Emit(
        nullptr, InterstitialRequestedEvent(Note("int end"), NoteCode("int failed"), ""));
    EB::EventBus<RewardedRequestedEvent>::Emit(
        nullptr,
        RewardedRequestedEvent(Note("watched"), Note("canceled"), NoteCode("rw failed"), ""));
  }
  bool Showing(const Platform::Component& screen) { return screen.sceneObject().activeSelf(); }

  void OnAdReady(Platform::Object* sender, const AdReadyEvent& e) {
    // The sender is compared at once, and the time is the scaled simulated time at which the load
    // finished.
    ready.push_back({e.adType, sender == ads, Platform::Time::time()});
  }
  struct Ready {
    int32_t adType;
    bool fromAds;
    float at;
  };

  FakeInterstitialAd* interstitial = nullptr;
  FakeRewardedAd* rewarded = nullptr;
  Text* interstitialLabel = nullptr;
  Text* rewardedLabel = nullptr;
  TalvoAds* ads = nullptr;
  std::vector<std::string> calls;
  std::vector<Ready> ready;
};

TEST_F(AdsTest, InTheFirstTenSecondsInterstitialsAreDroppedAndRewardedFailWithOne) {
  // Just short of the minimum wait of 10 s, so no random draw can have produced an ad yet.
  Seconds(9.9);
  IAdvertisement* service =
      Talvo::Hestor::Common::InterfaceBus::InterfaceBus<IAdvertisement>::Get();
  ASSERT_EQ(service, ads);
  service->ShowInterstitialAd(Note("int end"), "claim");
  service->ShowRewardedAd(Note("watched"), Note("canceled"), NoteCode("rw failed"), "upgrade");
  RequestBothByEvent();
  // Only a watched callback, as the upgrade manager asks: a missing ad does nothing.
  service->ShowRewardedAd(Note("watched"), nullptr, nullptr, "upgrade");
  // Five requests leave two entries. The rewarded ad fails with code 1 once through the interface
  // and once through the event; the two interstitials call nothing back, and the last rewarded
  // request has no failure callback to call.
  EXPECT_EQ(calls, (std::vector<std::string>{"rw failed 1", "rw failed 1"}));
  EXPECT_FALSE(Showing(*interstitial));
  EXPECT_FALSE(Showing(*rewarded));
  EXPECT_EQ(Ask(AskLoadedAdCountEvent::INT_AD), 0);
  EXPECT_EQ(Ask(AskLoadedAdCountEvent::REWARDED_AD), 0);
  EXPECT_TRUE(ready.empty());
}

TEST_F(AdsTest, LoadsTakeTenToFifteenSecondsAndAShownAdLeavesAGapOfAsLong) {
  // The longest wait is 15 s; the extra 0.02 s is a little more than one frame at 60 per second.
  Seconds(15.02);
  ASSERT_EQ(ready.size(), 2u);
  std::set<int32_t> types;
  for (const Ready& r : ready) {
    types.insert(r.adType);
    EXPECT_TRUE(r.fromAds);
    EXPECT_GE(r.at, 10.0f);
    EXPECT_LE(r.at, 15.02f);
  }
  // A set is compared because the two waits are drawn separately and either type may be ready
  // first.
  EXPECT_EQ(types, (std::set<int32_t>{0, 1}));
  EXPECT_EQ(log->Messages(LogLevel::Info), (std::vector<std::string>{"Ad ready", "Ad ready"}));
  EXPECT_EQ(Ask(0), 1);
  EXPECT_EQ(ads->GetNumberOfAds(1), 1);

  ready.clear();
  RequestBothByEvent();
  EXPECT_TRUE(Showing(*interstitial));
  EXPECT_TRUE(Showing(*rewarded));
  // The count drops when the ad is shown, not when its screen closes.
  EXPECT_EQ(Ask(0), 0);
  EXPECT_EQ(Ask(1), 0);
  // The refuse button ends the rewarded ad as cancelled.
  rewarded->OnRefuseButtonClicked();
  // In the gap a second request fails like the first ten seconds.
  RequestBothByEvent();
  // The interstitial is still counting down here, so its end is not in the list yet, and the
  // second request for it leaves no entry.
  EXPECT_EQ(calls, (std::vector<std::string>{"canceled", "rw failed 1"}));

  // The new wait is also at least 10 s, so nothing can be ready after 9.9 s.
  Seconds(9.9);
  EXPECT_TRUE(ready.empty());
  EXPECT_EQ(calls.back(), "int end");  // the countdown of at most 9 s has ended
  // Now 15.1 s have passed since the ads were shown. Both being ready by then shows that the wait
  // runs from the showing; from the end of a 9 s countdown it could take up to 24 s.
  Seconds(5.2);
  EXPECT_EQ(ready.size(), 2u);
  EXPECT_EQ(ads->numberOfLoadedAds(), (std::array<int32_t, 2>{1, 1}));
}

TEST_F(AdsTest, CountdownsLastWholeSecondsUpToButNotIncludingTheMaximum) {
  // Loads that finish in the next frame, so that each frame can show a new ad.
  ads->minAdWaitTime = ads->maxAdWaitTime = 0;
  std::set<std::string> interstitialLengths, rewardedLengths;
  // At most 400 draws per type, which under the seeded generator reach each of the 7 and 12
  // possible lengths.
  for (int i = 0; i < 400; ++i) {
    Frame();
    if (ads->GetNumberOfAds(0) == 1) {
      // The previous countdown may still be running; showing again starts a new one on the same
      // screen.
      ads->ShowInterstitialAd(nullptr, "");
      // The label is read before another frame runs, so it still holds the full length that was
      // drawn.
      interstitialLengths.insert(interstitialLabel->text());
    }
    if (ads->GetNumberOfAds(1) == 1) {
      ads->ShowRewardedAd(nullptr, nullptr, nullptr, "");
      rewardedLengths.insert(rewardedLabel->text());
    }
  }
  auto range = [](int from, int to) {
    std::set<std::string> out;
    for (int s = from; s <= to; ++s) out.insert(std::to_string(s));
    return out;
  };
  // The shortest length is 3 for both. The maxima of 10 and 15 must not appear, as the upper bound
  // is excluded.
  EXPECT_EQ(interstitialLengths, range(3, 9));
  EXPECT_EQ(rewardedLengths, range(3, 14));
}

TEST_F(AdsTest, InterstitialCountsDownEachSecondAndClosesAtZero) {
  Frame();
  interstitial->Display(5, Note("end"));
  std::vector<std::pair<std::string, int>> shown;  // label, frames while the screen shows
  // The countdown needs 300 frames; the limit of 400 only keeps the test from hanging if the
  // screen never closes.
  for (int frame = 0; frame < 400 && Showing(*interstitial); ++frame) {
    // A new label opens a new entry, and the following frames with the same label are counted on
    // it.
    if (shown.empty() || shown.back().first != interstitialLabel->text())
      shown.push_back({interstitialLabel->text(), 0});
    ++shown.back().second;
    Frame();
  }
  // Five labels of 60 frames each make up the 5 s. "0" is missing because the label reaches it in
  // the same frame that hides the screen.
  EXPECT_EQ(shown, (std::vector<std::pair<std::string, int>>{
                       {"5", 60}, {"4", 60}, {"3", 60}, {"2", 60}, {"1", 60}}));
  EXPECT_EQ(interstitialLabel->text(), "0");
  EXPECT_EQ(calls, (std::vector<std::string>{"end"}));
  // Running on for longer than a further tick shows that the end is not reported a second time.
  Seconds(3);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(AdsTest, ARewardedAdEndsExactlyOnce) {
  // W: the quick-watch button, R: the refuse button.
  struct Case {
    const char* what;
    // One character per click, handled in order and without a frame between them.
    std::string clicks;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"countdown runs out", "", {"watched"}},
      {"quick watch", "W", {"watched"}},
      {"refuse", "R", {"refused"}},
      {"quick watch twice", "WW", {"watched"}},
      {"refuse, then quick watch", "RW", {"refused"}},
  };
  Frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calls.clear();
    // The same screen serves all cases, so anything left over from an earlier ending would show up
    // in the next.
    rewarded->Display(3, Note("watched"), Note("refused"));
    // The clicks fall one second into a countdown of three, while it is still running.
    Seconds(1);
    for (char click : c.clicks) {
      if (click == 'W') rewarded->OnQuickWatchButtonClicked();
      if (click == 'R') rewarded->OnRefuseButtonClicked();
    }
    // Long enough for the original countdown to run out, so a late "watched" after a click would
    // be caught.
    Seconds(5);
    EXPECT_EQ(calls, c.calls);
    EXPECT_FALSE(Showing(*rewarded));
  }
}

TEST_F(AdsTest, TimeScaleZeroFreezesLoadsAndCountdowns) {
  Platform::Time::SetTimeScale(0);
  // Frames still pass, for twice the longest wait, but scaled time does not advance.
  Seconds(30);
  EXPECT_TRUE(ready.empty());
  interstitial->Display(3, Note("end"));
  Seconds(10);
  EXPECT_TRUE(Showing(*interstitial));
  EXPECT_EQ(interstitialLabel->text(), "3");

  Platform::Time::SetTimeScale(1);
  Seconds(3.02);
  EXPECT_EQ(calls, (std::vector<std::string>{"end"}));
  // 3.02 s plus 6.9 s is 9.92 s of running time, still below the minimum wait. The 40 s at scale 0
  // count for nothing.
  Seconds(6.9);
  EXPECT_TRUE(ready.empty());
  // This brings the running time to 15.12 s, past the longest wait.
  Seconds(5.2);
  EXPECT_EQ(ready.size(), 2u);
}

TEST_F(AdsTest, BannersAreNotSimulatedAndOnlyTwoTypesHaveCounts) {
  Frame();
  EXPECT_THROW(ads->ShowBanner(), Platform::NotImplementedError);
  EXPECT_THROW(ads->HideBanner(), Platform::NotImplementedError);
  // One value just above the two valid types, one below zero and one far above, so both ends of
  // the range check are exercised.
  for (int32_t type : {2, -1, 7}) {
    EXPECT_EQ(ads->GetNumberOfAds(type), -1);
    EXPECT_EQ(Ask(type), AskLoadedAdCountEvent::NO_AD_COUNT_RESPONSE);
  }
  ads->OnTrackingConsent(true);
  ads->OnTrackingConsent(false);
  EXPECT_EQ(log->Messages(LogLevel::Info),
            (std::vector<std::string>{"Talvo ops, User authorized app tracking: True",
                                      "Talvo ops, User authorized app tracking: False"}));

  // Disabled, the service leaves both buses, but its loads still complete.
  ads->SetEnabled(false);
  EXPECT_EQ(Talvo::Hestor::Common::InterfaceBus::InterfaceBus<IAdvertisement>::Get(), nullptr);
  Seconds(15.1);
  // Nobody is listening, so the question goes unanswered, although the direct call below finds one
  // loaded ad.
  EXPECT_EQ(Ask(0), AskLoadedAdCountEvent::NO_AD_COUNT_RESPONSE);
  RequestBothByEvent();
  // Not even the failure callback runs, since the requests reach no listener.
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(ads->GetNumberOfAds(0), 1);
}

TEST_F(AdsTest, AMissingScreenKeepsTheAdAndReportsTheField) {
  ads->fakeInterstitialAd = nullptr;
  ads->fakeRewardedAd = nullptr;
  Seconds(15.1);
  RequestBothByEvent();
  // Code 3 sets a missing screen apart from an ad that is not loaded, which gives code 1. For the
  // interstitial only the log tells.
  EXPECT_EQ(calls, (std::vector<std::string>{"rw failed 3"}));
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "Failed to show the interstitial ad of 'Ops': "
                            "TalvoAds.fakeInterstitialAd is not set. Point it at the "
                            "interstitial placeholder screen."));
  // An ad is used up only if its screen could be shown, so both are still available.
  EXPECT_EQ(ads->numberOfLoadedAds(), (std::array<int32_t, 2>{1, 1}));
}

TEST_F(AdsTest, DemoDriverRequestsThroughEvents) {
  auto& screen = SceneObject::Create("Demo");
  auto& demo = screen.AddComponent<Ops::TalvoOpsDemo>();
  auto button = [&](const char* name) {
    return &SceneObject::Create(name, &screen.transform()).AddComponent<Platform::Button>();
  };
  auto label = [&](const char* name) {
    return &SceneObject::Create(name, &screen.transform()).AddComponent<Text>();
  };
  demo.requestInterstitialButton = button("Interstitial");
  demo.requestRewardedButton = button("Rewarded");
  demo.upgradeLevelText = label("Level");
  demo.interstitialCounterText = label("Counter");
  demo.adNotLoadedYetText = label("Warning");
  Frame();
  EXPECT_FALSE(demo.requestInterstitialButton->interactable());
  EXPECT_FALSE(demo.requestRewardedButton->interactable());
  EXPECT_FALSE(demo.adNotLoadedYetText->sceneObject().activeSelf());

  // Called directly, because the button is not interactable and the warning is meant for a request
  // with no ad loaded.
  demo.RequestRewarded();
  EXPECT_TRUE(demo.adNotLoadedYetText->sceneObject().activeSelf());

  Seconds(15.1);
  EXPECT_TRUE(demo.requestInterstitialButton->interactable());
  EXPECT_TRUE(demo.requestRewardedButton->interactable());
  demo.RequestRewarded();
  // Showing the ad used up the loaded one, so the button goes off again until the next load.
  EXPECT_FALSE(demo.requestRewardedButton->interactable());
  rewarded->OnQuickWatchButtonClicked();
  EXPECT_EQ(demo.upgradeLevelText->text(), "Upgrade level 1");

  // The watched ad restarted the period of 20 s; when it runs out the loaded interstitial shows.
  Seconds(19.9);
  // 35 s have passed since the start. Without the restart the interstitial would have appeared at
  // 20 s, about 4.9 s after the watched ad.
  EXPECT_FALSE(Showing(*interstitial));
  Seconds(0.2);
  EXPECT_TRUE(Showing(*interstitial));
  // Searching backwards from position 0 can only match at the start, so this checks the prefix and
  // leaves the remaining time open.
  EXPECT_EQ(demo.interstitialCounterText->text().rfind("Insterstitial in: ", 0), 0u);
}

}  // namespace
