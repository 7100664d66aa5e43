// The game's feedback: a hit gives one burst in its target's colour and one sound, and a
// volley stays within the pool and the per-frame limits; a collapse punches the live camera
// and lets it come to rest; a collected coin flies from its place on screen to the money
// icon; the ending screen counts the reward up to the exact sum.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/catapult/Bullet.h"
#include "game/feedback/CoinFlight.h"
#include "game/feedback/CollapseShake.h"
#include "game/feedback/HitFeedback.h"
#include "game/feedback/MusicPlayer.h"
#include "game/feedback/PauseMenu.h"
#include "game/feedback/RewardCountUp.h"
#include "platform/anim/WheelSpin.h"
#include "game/runner/PracticeTarget.h"
#include "game/targets/Collectible.h"
#include "game/targets/GameEndObject.h"
#include "game/targets/Obstacle.h"
#include "game/targets/Statue.h"
#include "platform/app/Haptics.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/MemoryAssetSource.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/ObjectOps.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/MemorySettingsStore.h"
#include "platform/prefs/Settings.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIFactory.h"
#include "tests/game/targets/TargetsFixture.h"
#include "tools/AssetTypes.h"

namespace {

using namespace Talvo::Game;
using Platform::Color;
using Platform::SceneObject;
using Platform::Vector3;
namespace EB = Talvo::Hestor::Common::EventBus;

// The fixture's reactions and the expected bursts share these constants, so a burst's colour can
// be compared exactly, with no tolerance.
const Color kYellow{1, 0.9f, 0.2f, 1}, kOrange{1, 0.5f, 0.2f, 1};

class FeedbackTest : public TargetsTesting::TargetsTest {
 protected:
  // The object is switched off while its fields are filled and on again afterwards, so the
  // component wakes with its final pool size and reactions. The frame that follows lets it start
  // before a test sends the first hit.
  HitFeedback& MakeFeedback(int32_t pool = 4) {
    // Set up as data would be, before the component comes alive.
    SceneObject& object = SceneObject::Create("Hit Feedback");
    object.SetActive(false);
    auto& feedback = object.AddComponent<HitFeedback>();
    feedback.poolSize = pool;
    // The order matters: the vibration test reaches the wall brick's entry as reactions[1].
    // Obstacle is left out on purpose, which makes a rock the case that gets no reaction.
    feedback.reactions = {{"Statue", kYellow, "audio/brick_hit.wav"},
                          {"GameEndObject", kOrange, "audio/wall_hit.wav"},
                          {"PracticeTarget", kYellow, "audio/brick_hit.wav"}};
    object.SetActive(true);
    Frame();
    return feedback;
  }

  // Collects the pooled bursts that are running at this moment. A slot may be empty, so each one
  // is tested before it is asked whether it plays.
  static std::vector<Platform::ParticleSystem*> Playing(const HitFeedback& feedback) {
    std::vector<Platform::ParticleSystem*> out;
    for (const auto& p : feedback.pool())
      if (p && p->isPlaying()) out.push_back(p.get());
    return out;
  }
};

TEST_F(FeedbackTest, EachKindOfHitGetsOneBurstInItsColourAndOneSound) {
  HitFeedback& feedback = MakeFeedback();
  auto& statue = SceneObject::Create("Statue").AddComponent<Statue>();
  auto& brick = SceneObject::Create("Wall Brick").AddComponent<GameEndObject>();
  auto& rock = SceneObject::Create("Rock").AddComponent<Obstacle>();
  // One hit and what should follow it. The clip is the sound's bare name, without the folder and
  // extension that the reaction gives: "audio/wall_hit.wav" is expected as "wall_hit". The colour
  // and clip are not read when reacts is false.
  struct Case {
    Platform::Component* hit;
    bool reacts;
    Color color;
    const char* clip;
  };
  const Case cases[] = {{&statue, true, kYellow, "brick_hit"},
                        {&brick, true, kOrange, "wall_hit"},
                        {&rock, false, {}, ""}};
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hit->name());
    Frame(60);  // every earlier burst has died
    ASSERT_TRUE(Playing(feedback).empty());
    // The mixer's count runs on through all the cases, so each case compares against the count
    // taken just before its own hit.
    const size_t sounds = mixer().playCount();
    // The hits land at x = 2, 4 and 6. That spacing is far wider than the 0.2 tolerance below, so
    // a reused burst still standing at the previous hit's place would fail.
    const Vector3 where{x += 2, 1, 5};
    feedback.OnBallHit(*c.hit, where);
    std::vector<Platform::ParticleSystem*> bursts = Playing(feedback);
    // A hit on a type with no entry in the reactions must leave both the pool and the mixer as
    // they were.
    if (!c.reacts) {
      EXPECT_TRUE(bursts.empty());
      EXPECT_EQ(mixer().playCount(), sounds);
      continue;
    }
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->startColor, c.color);
    EXPECT_EQ(bursts[0]->particleCount(), static_cast<size_t>(feedback.burstCount));
    // The particles are read before another frame runs, so the tolerance has to cover the spread
    // at birth and no flight.
    for (const Platform::Particle& p : bursts[0]->particles())
      EXPECT_LE(glm::distance(p.position, where), 0.2f) << "the burst starts at the ball";
    ASSERT_EQ(mixer().playCount(), sounds + 1);
    EXPECT_EQ(mixer().history().back().clip, c.clip);
  }
}

TEST_F(FeedbackTest, AVolleyStaysWithinThePoolAndTheLimitsOfAFrame) {
  HitFeedback& feedback = MakeFeedback(4);
  // The frame limit is set below the pool size of 4. Six hits in one frame therefore stop at 3
  // bursts because of the limit, while a pool slot is still free.
  feedback.maxBurstsPerFrame = 3;
  auto& brick = SceneObject::Create("Wall Brick").AddComponent<GameEndObject>();
  const size_t sounds = mixer().playCount();
  for (int i = 0; i < 6; ++i) feedback.OnBallHit(brick, {0, 1, 10});
  EXPECT_EQ(Playing(feedback).size(), 3u) << "three bursts in one frame";
  EXPECT_EQ(mixer().playCount(), sounds + 1) << "one sound for the whole volley";
  // Five more frames of six hits each. The fourth slot is taken as soon as a new frame allows more
  // bursts, and after that the pool size holds the number at 4. Sounds are limited per frame: 1
  // from the first volley and 1 for each of these 5 frames make 6, out of 36 hits in all.
  for (int frame = 0; frame < 5; ++frame) {
    Frame();
    for (int i = 0; i < 6; ++i) feedback.OnBallHit(brick, {0, 1, 10});
  }
  EXPECT_EQ(Playing(feedback).size(), 4u) << "the pool is the ceiling";
  EXPECT_EQ(feedback.pool().size(), 4u);
  EXPECT_EQ(mixer().playCount(), sounds + 6);
}

// Through the ball's own contact: the hit reaches the feedback at the ball and the target.
TEST_F(FeedbackTest, ABallsContactReachesTheFeedback) {
  HitFeedback& feedback = MakeFeedback();
  // The collider and the target component sit on the same object, because a contact looks for its
  // receiver on the touched collider's own object.
  auto& target = SceneObject::Create("Target");
  target.AddComponent<Platform::BoxCollider>();
  auto& practice = target.AddComponent<PracticeTarget>();
  auto& ball = SceneObject::Create("Ball");
  // The ball stands away from the target, so the position checked at the end shows that the burst
  // was placed at the ball and not at what it hit.
  ball.transform().SetPosition({1, 2, 3});
  auto& bullet = ball.AddComponent<Bullet>();
  bullet.bulletPower = 4;
  bullet.isReadyToShoot = true;
  Frame();
  // The contact is handed to the ball directly, without a physics step, so the ball is still at
  // exactly (1, 2, 3) when the burst is placed. The ball is given no reference to the feedback;
  // the hit has to find its own way there.
  bullet.OnTriggerEnter(*target.GetComponent<Platform::Collider>());
  EXPECT_EQ(practice.powerTaken, 4);
  std::vector<Platform::ParticleSystem*> bursts = Playing(feedback);
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_EQ(bursts[0]->transform().position(), Vector3(1, 2, 3));
}

TEST_F(FeedbackTest, ACollapsePunchesTheLiveCameraAndItComesToRest) {
  auto& shake = SceneObject::Create("Shake").AddComponent<CollapseShake>();
  auto& camera = SceneObject::Create("View").AddComponent<Platform::VirtualCamera>();
  Frame();
  EB::EventBus<CollapseEvent>::Emit(nullptr, CollapseEvent("Statue"));
  // Keeps the peak of the whole shake, since the offset in a single frame may be near zero while
  // the camera swings.
  float largest = 0;
  // Thirty frames are half a second, which has to be enough for the whole punch to play out.
  // Sideways the offset may not exceed the punch's own size, apart from rounding.
  for (int i = 0; i < 30; ++i) {
    Frame();
    largest = std::max(largest, glm::length(camera.shakeOffset));
    EXPECT_LE(std::abs(camera.shakeOffset.x), shake.punch.x + 1e-4f);
  }
  // The lower bound keeps the test from passing when the camera does not move at all. The check
  // after it is exact: the offset must be set back to zero, not just fade close to it.
  EXPECT_GT(largest, shake.punch.x * 0.3f) << "the punch is felt";
  EXPECT_EQ(camera.shakeOffset, Vector3(0, 0, 0)) << "and ends at rest";

  // A wall brick's punch is the smaller one.
  EB::EventBus<CollapseEvent>::Emit(nullptr, CollapseEvent("Wall"));
  // The first shake has already ended at zero, so this peak belongs to the wall's punch alone and
  // can be compared with the statue's.
  float wallLargest = 0;
  for (int i = 0; i < 30; ++i) {
    Frame();
    wallLargest = std::max(wallLargest, glm::length(camera.shakeOffset));
  }
  EXPECT_LT(wallLargest, largest);
  EXPECT_EQ(camera.shakeOffset, Vector3(0, 0, 0));
}

TEST_F(FeedbackTest, ACollectedCoinFliesFromItsPlaceOnScreenToTheMoneyIcon) {
  // The size fixes the numbers below: the middle of a 540 x 960 screen is (270, 480).
  Platform::Screen::SetSize(540, 960);
  auto& cameraObject = SceneObject::Create("Main Camera");
  // The flight is given a target but no camera, so the scene's camera carries the main camera's
  // tag.
  cameraObject.SetTag("MainCamera");
  auto& camera = cameraObject.AddComponent<Platform::Camera>();
  Platform::Canvas& hud = Platform::UIFactory::CreateCanvas("HUD");
  auto& icon = Platform::UIFactory::CreateImage(
      "Coin", hud.transform(), Platform::UILayout::At({1, 1}, {-80, -80}, {70, 70}));
  auto& flight = hud.sceneObject().AddComponent<CoinFlight>();
  flight.target = icon.sceneObject().GetComponent<Platform::RectTransform>();
  // A low limit lets three coins in quick succession reach it.
  flight.maxInFlight = 2;
  auto& coinObject = SceneObject::Create("Coin Pickup");
  coinObject.transform().SetPosition({0, 0, 10});  // straight ahead: the middle of the screen
  auto& coin = coinObject.AddComponent<Collectible>();
  coin.collectibleName = "Coin";
  Frame();

  // Finds the flying coins by the name of their objects. One that has landed and is waiting to be
  // destroyed is left out, as it may still turn up in the search.
  auto flying = [&] {
    std::vector<Platform::RectTransform*> out;
    for (auto* r : runtime().FindObjectsOfType<Platform::RectTransform>())
      if (r->sceneObject().name() == "Flying Coin" && !r->sceneObject().isBeingDestroyed())
        out.push_back(r);
    return out;
  };
  const Vector3 onScreen = camera.WorldToScreenPoint({0, 0, 10}, 540, 960);
  const Platform::Vector2 start{onScreen.x, onScreen.y};
  EXPECT_NEAR(start.x, 270, 0.5f);
  EXPECT_NEAR(start.y, 480, 0.5f);

  coin.OnCollected();
  Frame();
  ASSERT_EQ(flying().size(), 1u);
  // The coin has already flown for a frame by now, so its centre is allowed to be up to 30 pixels
  // from where it started.
  EXPECT_LT(glm::distance(flying()[0]->screenRect().center(), start), 30.0f)
      << "it starts at the coin";
  // One coin is already in the air. The first of these events brings the number to 2, and the
  // second meets the limit and launches nothing.
  EB::EventBus<CollectibleCollectedEvent>::Emit(&coin, CollectibleCollectedEvent("Coin", 10));
  EB::EventBus<CollectibleCollectedEvent>::Emit(&coin, CollectibleCollectedEvent("Coin", 10));
  EB::EventBus<CollectibleCollectedEvent>::Emit(&coin, CollectibleCollectedEvent("Gem", 10));
  EXPECT_EQ(flight.inFlight(), 2) << "two in the air at most; other names never fly";

  const Platform::Vector2 goal =
      icon.sceneObject().GetComponent<Platform::RectTransform>()->screenRect().center();
  Platform::Vector2 last = flying()[0]->screenRect().center();
  // Duration is in seconds and there are 60 frames to a second, so this stops 4 frames before the
  // later coin is due. A coin must still be flying then, and be nearer to the icon than before.
  // The 10 frames after that carry both coins past their landing, and the count in flight must
  // return to zero or the limit would block later coins.
  Frame(static_cast<int>(flight.duration * 60) - 4);
  ASSERT_FALSE(flying().empty());
  EXPECT_LT(glm::distance(flying()[0]->screenRect().center(), goal), glm::distance(last, goal));
  Frame(10);
  EXPECT_TRUE(flying().empty()) << "landed coins are gone";
  EXPECT_EQ(flight.inFlight(), 0);
}

TEST_F(FeedbackTest, TheRewardCountsUpToTheExactSum) {
  auto& shell = SceneObject::Create("Shell");
  auto& reward = shell.AddComponent<LevelCompletedUI>();
  Platform::Canvas& screen = Platform::UIFactory::CreateCanvas("Ending");
  // The screen is closed before the count-up is added to it, so the component first comes alive
  // when the ending opens, with its label and reward already set.
  screen.sceneObject().SetActive(false);
  Platform::Text& label = Platform::UIFactory::CreateText("Reward", screen.transform(), {}, "");
  auto& count = screen.sceneObject().AddComponent<RewardCountUp>();
  count.text = &label;
  count.reward = &reward;
  Frame();
  reward.earnedMoneyInLevel = 137;

  screen.sceneObject().SetActive(true);
  std::vector<int> shown;
  // Ninety frames are a second and a half, long enough to reach the first sum and then take in the
  // money added on the way.
  for (int i = 0; i < 90; ++i) {
    Frame();
    // Drops the "+ " in front, so "+ 137" is read as 137. The label starts empty, and substr would
    // throw on it, so the count-up has to write its text within the first frame.
    shown.push_back(std::stoi(label.text().substr(2)));
    if (i == 30) reward.earnedMoneyInLevel = 157;  // a coin still landing is counted too
  }
  EXPECT_EQ(label.text(), "+ 157");
  // Equal neighbours count as sorted, so the number may rest for some frames but may not fall,
  // even when the sum changes during the count.
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "it never counts down";
  EXPECT_LT(shown[20], 137) << "it does not show the sum at once";
  // More than ten frames must show a value strictly between 0 and 137, which rules out a count
  // that jumps to its end in a few steps.
  EXPECT_GT(std::count_if(shown.begin(), shown.end(), [](int v) { return v > 0 && v < 137; }), 10);

  // Shown again (the next level's ending), it counts again from zero.
  screen.sceneObject().SetActive(false);
  // The new sum is smaller than the 157 on the label, so a count that carried on from the old
  // value could not show 0 after one frame.
  reward.earnedMoneyInLevel = 40;
  screen.sceneObject().SetActive(true);
  Frame();
  EXPECT_EQ(label.text(), "+ 0");
  Frame(90);
  EXPECT_EQ(label.text(), "+ 40");
}

// What a designer can get wrong in the reactions is caught when the data loads.
TEST_F(FeedbackTest, ReactionsNamingNoComponentTypeAreLoadErrors) {
  // The type registry is shared by the whole process. It is filled here with the asset types and
  // emptied again at the end, so that other tests do not find these registrations.
  Platform::TypeRegistry::ResetForTests();
  Tools::RegisterAssetTypes();
  struct Case {
    const char* fields;
    const char* error;  // null: loads
  };
  // The messages are compared whole, including the path to the faulty field. Positions in the path
  // count from zero, so reactions/1 is the second entry, the one with the misspelt type.
  const Case cases[] = {
      {R"("reactions": [{"hittable": "Statue", "color": "#ffe08a", "sound": "audio/brick_hit.wav"}])",
       nullptr},
      {R"("reactions": [{"hittable": "Statue"}, {"hittable": "Statu"}])",
       "Failed to load 'f.template.json': /objects/0 (id 1, \"Hit "
       "Feedback\")/components/0/reactions/1/hittable: expected "
       "the "
       "name of a registered component type, found \"Statu\"."},
      {R"("poolSize": 0)",
       "Failed to load 'f.template.json': /objects/0 (id 1, \"Hit "
       "Feedback\")/components/0/poolSize: expected a number of "
       "bursts from 1 to 64, found 0."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    // Each case's fields are spliced into a template with one object and one component, and a
    // fresh database keeps the errors of one case out of the next. The sound file is a bare
    // header, there so that the path in the first case leads to something.
    Platform::AssetDatabase db(
        std::make_unique<Platform::MemoryAssetSource>(std::map<std::string, std::string>{
            {"f.template.json",
             std::string(R"({"objects": [{"id": 1, "name": "Hit Feedback", "components": [)"
                         R"({"type": "HitFeedback", )") +
                 c.fields + "}]}]}"},
            {"audio/brick_hit.wav", "RIFF0000WAVEfmt "}}));
    Platform::ObjectTemplate* t = db.LoadTemplate("f.template.json");
    if (!c.error) {
      EXPECT_NE(t, nullptr) << (db.errors().empty() ? "" : db.errors()[0].Message());
      continue;
    }
    // A failed load returns null and records exactly one error, so a single mistake is not
    // reported twice.
    EXPECT_EQ(t, nullptr);
    ASSERT_EQ(db.errors().size(), 1u);
    EXPECT_EQ(db.errors()[0].Message(), c.error);
  }
  Platform::TypeRegistry::ResetForTests();
}

}  // namespace

namespace {

// A wall brick's hit buzzes where the device can, once per frame however many balls hit,
// and never while the player has vibration off.
TEST_F(FeedbackTest, AWallHitBuzzesOncePerFrameUnlessVibrationIsOff) {
  std::vector<int> buzzes;
  // The back end notes the length of each buzz in milliseconds in place of a device.
  Platform::Haptics::SetBackEnd([&](int ms) { buzzes.push_back(ms); });
  HitFeedback& feedback = MakeFeedback();
  // This is the wall brick's entry. It is changed after the component has started, so the length
  // must be read when the hit comes. The statue's entry stays as it was and adds no buzz.
  feedback.reactions[1].vibrate = 25;
  auto& brick = SceneObject::Create("Wall Brick").AddComponent<GameEndObject>();
  auto& statue = SceneObject::Create("Statue").AddComponent<Statue>();
  feedback.OnBallHit(brick, {0, 1, 5});
  feedback.OnBallHit(brick, {1, 1, 5});
  feedback.OnBallHit(statue, {2, 1, 5});
  EXPECT_EQ(buzzes, std::vector<int>{25});
  Frame();
  feedback.OnBallHit(brick, {0, 1, 5});
  EXPECT_EQ(buzzes.size(), 2u);
  Frame();
  // A new frame has begun before this, so the limit of one buzz per frame cannot be what keeps the
  // next hit quiet.
  Platform::Haptics::SetEnabled(false);
  feedback.OnBallHit(brick, {0, 1, 5});
  EXPECT_EQ(buzzes.size(), 2u);
}

// The music ducks under the effects and comes back when they end, fading rather than
// jumping, and is silent while the game's clock stands still.
TEST_F(FeedbackTest, TheMusicDucksUnderTheEffectsAndRestsWhileTheGameIsPaused) {
  SceneObject& music = SceneObject::Create("Music");
  music.SetActive(false);
  auto& loop = music.AddComponent<Platform::AudioSource>();
  loop.clip =
      std::make_shared<Platform::AudioClip>(Platform::AudioClip{"music", "audio/music.wav", 6});
  auto& player = music.AddComponent<MusicPlayer>();
  player.music = &loop;
  player.volume = 0.4f;
  player.duckedVolume = 0.1f;
  player.fadeSpeed = 3;
  music.SetActive(true);
  Frame();
  EXPECT_TRUE(loop.isPlaying());
  EXPECT_FLOAT_EQ(loop.volume(), 0.4f);

  auto& effects = SceneObject::Create("Effects").AddComponent<Platform::AudioSource>();
  // The clip lasts half a second, or 30 frames. The ducked level is checked 11 frames after it
  // starts, while it still sounds, and the full level 51 frames after, when it is over.
  effects.PlayOneShot(
      std::make_shared<Platform::AudioClip>(Platform::AudioClip{"hit", "audio/hit.wav", 0.5f}));
  Frame();
  EXPECT_GT(loop.volume(), 0.1f) << "a fade, not a jump";
  EXPECT_LT(loop.volume(), 0.4f);
  Frame(10);
  EXPECT_FLOAT_EQ(loop.volume(), 0.1f);
  Frame(40);  // the hit has ended
  EXPECT_FLOAT_EQ(loop.volume(), 0.4f);

  // Scaled time stands still from here on, yet the music must still fade to silence, so the fade
  // cannot depend on the game's clock. The source stays playing, which lets the loop return
  // without being started again.
  Platform::Time::SetTimeScale(0);
  Frame(20);
  EXPECT_FLOAT_EQ(loop.volume(), 0);
  EXPECT_TRUE(loop.isPlaying()) << "it waits in place";
  Platform::Time::SetTimeScale(1);
  Frame(20);
  EXPECT_FLOAT_EQ(loop.volume(), 0.4f);
}

// The pause button stops the clock and opens the panel; resume gives the clock back as it
// was. The two switches act at once, are stored, and are what the next start reads.
TEST_F(FeedbackTest, ThePausePanelStopsTheClockAndItsSwitchesAreStored) {
  Platform::Settings::Install(std::make_unique<Platform::MemorySettingsStore>());
  std::vector<int> buzzes;
  Platform::Haptics::SetBackEnd([&](int ms) { buzzes.push_back(ms); });
  // Builds the whole menu and is called twice, once for each start of the game. The root is off
  // until every reference is set. The panel is not a child of the root, so hiding it leaves the
  // pause button in place.
  auto build = [&] {
    SceneObject& root = SceneObject::Create("Pause");
    root.SetActive(false);
    auto& pause = root.AddComponent<Platform::Button>();
    SceneObject& panel = SceneObject::Create("Panel");
    auto& resume =
        SceneObject::Create("Resume", &panel.transform()).AddComponent<Platform::Button>();
    auto& sound = SceneObject::Create("Sound", &panel.transform()).AddComponent<Platform::Toggle>();
    auto& vibration =
        SceneObject::Create("Vibration", &panel.transform()).AddComponent<Platform::Toggle>();
    auto& menu = root.AddComponent<PauseMenu>();
    menu.pauseButton = &pause;
    menu.panel = &panel;
    menu.resumeButton = &resume;
    menu.soundToggle = &sound;
    menu.vibrationToggle = &vibration;
    root.SetActive(true);
    Frame();
    // The order must match the names bound at both calls. The two buttons share a type, as do the
    // two toggles, so a swapped pair would still compile.
    return std::tuple<PauseMenu*, Platform::Button*, Platform::Button*, Platform::Toggle*,
                      Platform::Toggle*, SceneObject*>{&menu,  &pause,     &resume,
                                                       &sound, &vibration, &root};
  };
  auto [menu, pause, resume, sound, vibration, root] = build();
  EXPECT_FALSE(menu->panel->activeSelf());
  EXPECT_TRUE(sound->isOn());
  EXPECT_TRUE(vibration->isOn());

  // Half speed instead of 1 shows that resume restores the scale found at the pause and does not
  // simply set it to normal.
  Platform::Time::SetTimeScale(0.5f);
  pause->onClick.Invoke();
  EXPECT_TRUE(menu->panel->activeSelf());
  EXPECT_EQ(Platform::Time::timeScale(), 0);
  resume->onClick.Invoke();
  EXPECT_FALSE(menu->panel->activeSelf());
  EXPECT_EQ(Platform::Time::timeScale(), 0.5f);

  sound->SetIsOn(false);
  vibration->SetIsOn(false);
  EXPECT_TRUE(Platform::AudioSystem::Current().muted());
  EXPECT_FALSE(Platform::Haptics::enabled());
  // The default passed is 1, so a key that was not written would read as on and fail the check.
  EXPECT_EQ(Platform::Settings::Current().GetInt(PauseMenu::kSoundKey, 1), 0);
  EXPECT_EQ(Platform::Settings::Current().GetInt(PauseMenu::kVibrationKey, 1), 0);
  Platform::Haptics::Vibrate(30);
  EXPECT_TRUE(buzzes.empty());

  // The next start: the stored switches hold before anything plays.
  Platform::Destroy(*root);
  Frame();
  // Both live states are turned back on, so that only the stored values can switch them off when
  // the second menu starts.
  Platform::AudioSystem::Current().SetMuted(false);
  Platform::Haptics::SetEnabled(true);
  auto [menu2, pause2, resume2, sound2, vibration2, root2] = build();
  EXPECT_FALSE(sound2->isOn());
  EXPECT_FALSE(vibration2->isOn());
  EXPECT_TRUE(Platform::AudioSystem::Current().muted());
  EXPECT_FALSE(Platform::Haptics::enabled());
  // The buzz asked for earlier, while vibration was off, was dropped. The single 30 in the list is
  // therefore the one that comes from this switch.
  vibration2->SetIsOn(true);
  EXPECT_EQ(buzzes, std::vector<int>{30}) << "turning it on lets the player feel it";
  (void)menu2, (void)pause2, (void)resume2, (void)root2;
  Platform::Settings::ResetForTests();
}

}  // namespace

namespace {

// A wheel turns by the distance its vehicle rolls forward over its radius, back when it
// backs, not at all when it slides sideways, and about its own axle from its resting pose.
TEST_F(FeedbackTest, WheelsTurnWithTheDistanceRolled) {
  SceneObject& car = SceneObject::Create("Car");
  SceneObject& wheel = SceneObject::Create("Wheel", &car.transform());
  // The quarter turn about Z lays the wheel's own Y axis across the car, which makes Y the axle it
  // rolls about.
  const Platform::Quaternion rest = Platform::Math::Euler(0, 0, 90);
  wheel.transform().SetLocalRotation(rest);
  auto& spin = wheel.AddComponent<Platform::WheelSpin>();
  spin.radius = 0.5f;
  // Lets the component take the car's starting place and the wheel's resting pose before anything
  // moves.
  Frame();
  struct Case {
    Vector3 move;
    float angle;  // degrees, after the move
  };
  const float perUnit = 2 * Platform::Math::kRad2Deg;  // one unit over a radius of 0.5
  // The angle adds up from case to case. One unit forward over a radius of 0.5 is 2 radians, about
  // 114.6 degrees; 3 units sideways change nothing; half a unit back takes off 1 radian and leaves
  // about 57.3.
  const Case cases[] = {{{0, 0, 1}, perUnit}, {{3, 0, 0}, perUnit}, {{0, 0, -0.5f}, perUnit / 2}};
  for (const Case& c : cases) {
    car.transform().SetPosition(car.transform().position() + c.move);
    Frame();
    EXPECT_NEAR(spin.angle(), c.angle, 0.01f);
  }
  // The spin is multiplied on the right of the resting pose, so it turns about the wheel's own Y
  // axis and not the car's. The dot product of two equal unit quaternions is 1.
  const Platform::Quaternion expected =
      rest * glm::angleAxis(spin.angle() * Platform::Math::kDeg2Rad, Vector3(0, 1, 0));
  EXPECT_NEAR(glm::dot(wheel.transform().localRotation(), expected), 1, 1e-5f);
}

}  // namespace
