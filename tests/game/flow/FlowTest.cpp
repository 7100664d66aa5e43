// The flow of a level: tutorial, run, ending and claim; what the reward panel counts; the
// level label; the start button's handlers; the camera switch; the interstitial at a claim.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/InterfaceBus/InterfaceBus.h"
#include "core/InterfaceBus/InterfaceBusResets.h"
#include "game/flow/CameraManager.h"
#include "game/flow/FollowPlayer.h"
#include "ops/Ads/FakeInterstitialAd.h"
#include "ops/Ads/TalvoAds.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/EventSystem.h"
#include "tests/game/flow/FlowFixture.h"

namespace {

using namespace FlowTesting;
using Platform::LogLevel;

// Plays levels through the shell by pressing buttons, emitting events and running frames, then
// checks the menus, texts, stored values and ad screen. LevelFlow adds a record of level starts,
// while the two camera tests use the plain fixture and build no shell. Tests that loop over cases
// rebuild the game for each one in a fixed order: clear the store, restart, load the level, reset
// the flow statics, build the shell. Waiting is expressed in frames, 60 to the second.
class LevelFlow : public FlowTest {
 protected:
  // After the boot: the bus needs its configuration module.
  void ListenForStarts() { EB::EventBus<LevelStartEvent>::AddListener({this, &LevelFlow::OnStart}); }
  void OnStart(Platform::Object*, const LevelStartEvent& e) {
    // A start of level 0 at virtual index 0 is kept as "0,0", so comparing one vector checks the
    // number of starts, their order and both indexes.
    starts.push_back(std::to_string(e.LevelIndex) + "," + std::to_string(e.VirtualIndex));
  }
  std::vector<std::string> starts;
};

TEST_F(LevelFlow, OneLevelFromTutorialToClaimAndTheNextOpensOnItsTutorial) {
  StartGame();
  ListenForStarts();
  EXPECT_EQ(OpenMenu(), "tutorial");
  // The base reward stands alone here; the "+ " in front appears once a collectible has been
  // counted.
  EXPECT_EQ(shell.reward->text(), "100");

  shell.start->Press();
  EXPECT_EQ(starts, std::vector<std::string>{"0,0"});
  EXPECT_TRUE(log->Contains(LogLevel::Info, "Clicked"));
  EXPECT_EQ(OpenMenu(), "gameplay");
  Frame();  // the label on the gameplay screen gets its first frame
  EXPECT_EQ(shell.levelLabel->text(), "Level 1");

  // Coins of 10 and 15 count; a collectible of another name is shown but earns nothing.
  Collect("Coin", 10);
  Collect("Coin", 15);
  // The base of 100 plus 10 and 15.
  EXPECT_EQ(shell.reward->text(), "+ 125");
  Collect("Gem", 50);
  EXPECT_EQ(shell.reward->text(), "+ 125");

  EndGame();
  EXPECT_EQ(OpenMenu(), "ending");
  EXPECT_EQ(ended.size(), 1u);
  // The default of -1 tells a missing key from a stored win of level 0.
  EXPECT_EQ(store().GetInt(LevelTesting::Keys::LastSuccessfulLevelIndex, -1), 0);
  EndGame();  // a second wall brick: the ending state no longer listens
  EXPECT_EQ(ended.size(), 1u);

  std::vector<int> claims;
  struct Claims {
    std::vector<int>* out;
    void On(Platform::Object*, const G::ClaimButtonClickedEvent&) { out->push_back(1); }
  } listener{&claims};
  EB::EventBus<G::ClaimButtonClickedEvent>::AddListener({&listener, &Claims::On});
  shell.claim->Press();
  EXPECT_EQ(claims.size(), 1u);
  // The opening balance of 100 plus the reward of 125, and the store must hold the same sum.
  EXPECT_EQ(money->currentMoney, 225);
  EXPECT_EQ(store().GetInt("CurrentMoney"), 225);
  EXPECT_EQ(LevelCopies().back(), "Level 1") << "the next level is loaded";
  // The listener lives on the stack, so it has to leave the bus before the test body returns; the
  // fixture's reset comes only after that.
  EB::EventBus<G::ClaimButtonClickedEvent>::RemoveListener({&listener, &Claims::On});
}

// A claim shows the simulated interstitial when one is loaded (after 10 to 15 s) and the
// level's ad relation allows it; the next level loads either way.
TEST_F(LevelFlow, AClaimShowsALoadedInterstitialWhenTheLevelAllowsItAndTheNextLevelLoads) {
  using Talvo::Hestor::Common::LevelManagement::Levels::LevelAdRelation;
  namespace Ops = Talvo::Hestor::Common::Ops;
  struct Case {
    double secondsBeforeClaim;
    LevelAdRelation relation;
    bool shown;
  };
  // The waits lie outside the 10 to 15 s loading window: after 1 s no ad can be ready and after 16
  // s one must be, so the random delay cannot change a result. The remaining cases vary only the
  // relation.
  const Case cases[] = {
      {1, LevelAdRelation::Default, false},
      {16, LevelAdRelation::Default, true},
      {16, LevelAdRelation::NoRewarded, true},
      {16, LevelAdRelation::NoInterstitial, false},
      {16, LevelAdRelation::NoAd, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.secondsBeforeClaim) + " s, relation " +
                 std::to_string(static_cast<int>(c.relation)));
    // The previous case stored a win of level 0. Left in place, it would make this case open on
    // level 1, and both the relation set on item 0 and the expected index of 1 would be wrong.
    store().DeleteAll();
    // Bus registrations are static, so those of the previous case are dropped before the restart
    // makes new ones.
    Talvo::Hestor::Common::InterfaceBus::InterfaceBusResets::ResetAllForTests();
    Restart();
    money = &Platform::SceneObject::Create("HUD").AddComponent<MoneyManager>();
    loader().LoadFirstLevel();
    ResetFlowStatics();
    shell = BuildShell();
    Frame();
    Platform::SceneObject& screen = Platform::SceneObject::Create("Interstitial Screen");
    Ops::FakeInterstitialAd& interstitial = screen.AddComponent<Ops::FakeInterstitialAd>();
    interstitial.countdownText = &Platform::SceneObject::Create("Countdown", &screen.transform())
                                      .AddComponent<Platform::Text>();
    // Hidden to begin with, so activeSelf after the claim tells whether the ad came up.
    screen.SetActive(false);
    Ops::TalvoAds& ads = Platform::SceneObject::Create("Ops").AddComponent<Ops::TalvoAds>();
    ads.fakeInterstitialAd = &interstitial;
    // Item 0 is the level being played, and its relation has to be in place before the claim. Each
    // case overwrites the one before.
    database().Item(0).SetLevelAdRelation(c.relation);

    shell.start->Press();
    EndGame();
    // The wait is spent on the ending screen: 1 s is 60 frames, 16 s is 960.
    Frame(static_cast<int>(c.secondsBeforeClaim * 60));
    shell.claim->Press();
    EXPECT_EQ(screen.activeSelf(), c.shown);
    EXPECT_EQ(loader().CurrentLevelIndex(), 1) << "the next level is loaded";
  }
}

// After an interstitial, the next claim shows none until two minutes of play have passed,
// however soon the simulated service has another one loaded.
TEST_F(LevelFlow, InterstitialsAreAtLeastTwoMinutesOfPlayApart) {
  namespace Ops = Talvo::Hestor::Common::Ops;
  struct Case {
    double secondsBetweenClaims;
    bool secondShown;
  };
  // 119 and 121 bracket the limit of 120 s, with a second to spare for the extra frame run between
  // the two claims.
  for (const Case& c : {Case{60, false}, Case{119, false}, Case{121, true}}) {
    SCOPED_TRACE(std::to_string(c.secondsBetweenClaims) + " s between claims");
    store().DeleteAll();
    Talvo::Hestor::Common::InterfaceBus::InterfaceBusResets::ResetAllForTests();
    Restart();
    money = &Platform::SceneObject::Create("HUD").AddComponent<MoneyManager>();
    loader().LoadFirstLevel();
    ResetFlowStatics();
    shell = BuildShell();
    Frame();
    Platform::SceneObject& screen = Platform::SceneObject::Create("Interstitial Screen");
    Ops::FakeInterstitialAd& interstitial = screen.AddComponent<Ops::FakeInterstitialAd>();
    interstitial.countdownText = &Platform::SceneObject::Create("Countdown", &screen.transform())
                                      .AddComponent<Platform::Text>();
    screen.SetActive(false);
    Ops::TalvoAds& ads = Platform::SceneObject::Create("Ops").AddComponent<Ops::TalvoAds>();
    ads.fakeInterstitialAd = &interstitial;
    // The second claim is made on a later level, so all levels must allow the ad; otherwise a
    // relation could hide it instead of the spacing.
    for (int i = 0; i < database().LevelCount(); ++i)
      database().Item(i).SetLevelAdRelation(
          Talvo::Hestor::Common::LevelManagement::Levels::LevelAdRelation::Default);

    shell.start->Press();
    EndGame();
    // One second past the longest loading time, so the first ad is certain to be ready.
    Frame(16 * 60);
    shell.claim->Press();
    ASSERT_TRUE(screen.activeSelf()) << "the first claim shows the loaded ad";
    Frame(static_cast<int>(c.secondsBetweenClaims * 60));
    // If the first ad were still open, the last check would read its screen as the second ad.
    ASSERT_FALSE(screen.activeSelf()) << "the first ad has closed";
    // Proves that an ad is ready in the short cases too, so a hidden screen there can come only
    // from the spacing.
    ASSERT_GE(ads.GetNumberOfAds(G::LevelCompletedUI::kInterstitialAdType), 1) << "another is loaded";
    // The shell is not part of the loaded level, so the test replaces it by hand. The old one goes
    // first, so that two sets of menus and panels never live side by side.
    Platform::DestroyImmediate(*shell.root);
    shell = BuildShell();
    Frame();
    shell.start->Press();
    EndGame();
    // Follows the ending without a wait, so the time between the claims is the one the case names
    // plus a single frame.
    shell.claim->Press();
    EXPECT_EQ(screen.activeSelf(), c.secondShown);
  }
}

TEST_F(LevelFlow, APanelEnabledOnlyAtTheEndPaysTheBaseReward) {
  // Boots step by step because StartGame would build the shell with the panel on the flow object.
  Boot();
  Platform::SceneObject& hud = Platform::SceneObject::Create("HUD");
  money = &hud.AddComponent<MoneyManager>();
  loader().LoadFirstLevel();
  shell = BuildShell(/*panelOnEndingMenu=*/true);
  Frame();
  shell.start->Press();
  Collect("Coin", 10);
  Collect("Coin", 15);
  EndGame();
  Frame();  // the panel's first frame comes with the ending screen
  // Both coins were emitted before the panel was enabled, so neither is in the sum.
  EXPECT_EQ(shell.reward->text(), "100");
  shell.claim->Press();
  // The opening 100 plus the base reward of 100.
  EXPECT_EQ(money->currentMoney, 200);
}

TEST_F(LevelFlow, TheLabelShowsTheVirtualIndexPlusOne) {
  struct Case {
    int32_t lastWonVirtual;
    const char* label;
  };
  // With nothing stored the virtual index is 0 and the label reads 1. With 10 as the last one won,
  // play continues at 11 and the label reads 12.
  for (const Case& c : {Case{-1, "Level 1"}, Case{10, "Level 12"}}) {
    store().DeleteAll();
    // -1 stands for a new player: both keys stay absent rather than being stored as -1.
    if (c.lastWonVirtual >= 0) {
      store().SetInt(LevelTesting::Keys::LastSuccessfulLevelIndex, 0);
      store().SetInt(LevelTesting::Keys::LastSuccessfulVirtualLevelIndex, c.lastWonVirtual);
    }
    // Comes after the writes, so the loader boots on the stored progress.
    Restart();
    Platform::SceneObject& hud = Platform::SceneObject::Create("HUD");
    money = &hud.AddComponent<MoneyManager>();
    loader().LoadFirstLevel();
    ResetFlowStatics();
    shell = BuildShell();
    Frame();
    shell.start->Press();
    Frame();
    EXPECT_EQ(shell.levelLabel->text(), std::string(c.label));
  }
}

TEST_F(LevelFlow, EveryTutorialEntryAddsAHandlerAndADestroyedStateAddsNothing) {
  StartGame();
  ListenForStarts();
  // The first entry came with StartGame. Leaving the state does not take its handler off the
  // button, so one press now starts the level twice.
  shell.machine->TransitionTo(shell.tutorial);  // entered a second time in the same scene
  shell.start->Press();
  EXPECT_EQ(starts, (std::vector<std::string>{"0,0", "0,0"}));

  // The next level's shell brings its own button; the old state's handler stays on the old
  // button but, with its state gone, is never called.
  starts.clear();
  Platform::Button* oldStart = shell.start;
  // Only the state goes; the button survives with both handlers still attached to it.
  Platform::DestroyImmediate(*shell.tutorial);
  oldStart->Press();
  EXPECT_TRUE(starts.empty());
  // Skipping the handlers of a destroyed state must also be silent.
  EXPECT_EQ(log->Count(LogLevel::Error), 0u);
}

TEST_F(FlowTest, SpaceCyclesThreeCamerasAndSwitchToCameraKeepsTheIndex) {
  Platform::EventSystem events(runtime());
  Platform::SceneObject& rig = Platform::SceneObject::Create("Rig");
  // Kept inactive until the camera list is set, so the manager wakes with all three cameras.
  rig.SetActive(false);
  std::vector<Platform::VirtualCamera*> cams;
  for (int i = 0; i < 3; ++i) {
    Platform::SceneObject& cam = Platform::SceneObject::Create("Cam " + std::to_string(i));
    cam.transform().SetParent(&rig.transform(), false);
    cam.SetActive(false);  // the manager activates them
    cams.push_back(&cam.AddComponent<Platform::VirtualCamera>());
  }
  G::CameraManager& manager = rig.AddComponent<G::CameraManager>();
  // The list is built as a vector of Ref because SetField needs the exact type of the field.
  SetField(manager, "cameras",
           std::vector<Platform::Ref<Platform::VirtualCamera>>(cams.begin(), cams.end()));
  rig.SetActive(true);
  // Writes the three cameras as one string, with "!" after the priority of an inactive one. "10 0
  // 0 " thus means that the first camera leads and all three are active.
  auto priorities = [&] {
    std::string s;
    for (auto* c : cams) s += std::to_string(c->priority) + (c->sceneObject().activeSelf() ? "" : "!") + " ";
    return s;
  };
  EXPECT_EQ(priorities(), "10 0 0 ");
  Frame();
  // Three presses go from the first camera to the second, the third and back round to the first.
  const char* expected[] = {"0 10 0 ", "0 0 10 ", "10 0 0 "};
  for (const char* want : expected) {
    events.Enqueue(Platform::InputEvent::KeyPress(Platform::Key::Space));
    // Without the release the key would stay down, and the next round would bring no new press.
    events.Enqueue(Platform::InputEvent::KeyRelease(Platform::Key::Space));
    Frame();
    EXPECT_EQ(priorities(), want);
  }
  manager.SwitchToCamera(cams[2]);
  EXPECT_EQ(priorities(), "0 0 10 ");
  // The third press left the index at 0, and a direct switch to the last camera raises its
  // priority without moving it.
  EXPECT_EQ(manager.activeCameraIndexForTests(), 0);
}

// The behind view takes only its share of the vehicle's sideways position, on top of its own
// offset, however often the vehicle moves; forwards and upwards it follows in full.
TEST_F(FlowTest, TheCameraTakesItsShareOfTheVehiclesSidewaysPosition) {
  namespace IB = Talvo::Hestor::Common::InterfaceBus;
  Platform::SceneObject& vehicle = Platform::SceneObject::Create("Vehicle");
  // FollowPlayer is given no pointer to the vehicle; this registration is the only link between
  // them, so it is made before the eye wakes.
  IB::InterfaceBus<Platform::Transform>::Register(&vehicle.transform());
  Platform::SceneObject& eye = Platform::SceneObject::Create("Eye");
  eye.SetActive(false);
  auto& camera = eye.AddComponent<Platform::VirtualCamera>();
  camera.followOffset = {0.5f, 6.5f, -8.5f};
  eye.AddComponent<G::FollowPlayer>().sidewaysFollow = 0.6f;
  eye.SetActive(true);
  struct Case {
    Platform::Vector3 vehicleAt;
    float cameraX;
  };
  // At x -3.4 the share is 0.6 * -3.4 = -2.04, which with the offset of 0.5 gives -1.54. At x 2 it
  // is 1.2 + 0.5 = 1.7, and the repeated x shows that the share does not pile up from frame to
  // frame. Back at 0 only the offset remains.
  for (const Case& c : {Case{{-3.4f, 0, 10}, 0.5f - 2.04f}, Case{{2, 0, 12}, 1.7f}, Case{{2, 0, 14}, 1.7f},
                        Case{{0, 0, 16}, 0.5f}}) {
    vehicle.transform().SetPosition(c.vehicleAt);
    Frame();
    const Platform::Vector3 at = camera.DesiredPosition();
    EXPECT_NEAR(at.x, c.cameraX, 1e-4f) << "vehicle at x " << c.vehicleAt.x;
    EXPECT_NEAR(at.y, 6.5f, 1e-4f);
    // The full forward position plus the offset: a vehicle at z 10 puts the camera at 1.5.
    EXPECT_NEAR(at.z, c.vehicleAt.z - 8.5f, 1e-4f);
  }
  // ResetFlowStatics does not cover this bus, so the registration is taken back by hand.
  IB::InterfaceBus<Platform::Transform>::Remove(&vehicle.transform());
}

}  // namespace
