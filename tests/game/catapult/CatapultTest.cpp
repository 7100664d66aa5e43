// The catapult on a vehicle built from data: first-run defaults, the firing clock with its
// refills, volleys that fly only once every cup is filled, in-level and permanent upgrades,
// picked-up balls, the stored settings across a restart, and stored indices that do not fit
// their lists.
#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/catapult/Bullet.h"
#include "game/events/BallCollectibleCollectedEvent.h"
#include "game/events/PermanentUpgradeEvent.h"
#include "game/events/UpgradeCommandEvent.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Runtime.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "tests/game/catapult/GameFixture.h"

namespace {

using namespace GameTesting;
using Platform::LogLevel;
using Talvo::Game::BallCollectibleCollectedEvent;
using Talvo::Game::PermanentUpgradeEvent;
using Talvo::Game::UpgradeCommandEvent;

// Drives a spawned vehicle through real frames and events and checks what its catapult, spoon,
// carriers and balls end up with. Stored keys are written before Spawn(), because a new vehicle
// takes its starting values from the store, and a short wait then lets the carrier fill before
// StartLevel(). From there the firing clock ticks every 1 / fireRate seconds, a tick moves balls
// from the carrier towards the cups, and a full set of cups is thrown as one volley. Case loops
// that store keys call FreshRun() first, so that objects and keys of one case do not reach the
// next.
class CatapultTest : public GameTest {
 protected:
  // Runs frames until the firing clock ticks; the balls left on the carrier right after.
  size_t RunToNextTick() {
    const float before = catapult().NextFireTime();
    // A tick shows as a change of NextFireTime(). The bound of 2000 frames, about 33 s at 60
    // frames a second, ends the loop when the clock stands still, for example before StartLevel();
    // the size is then returned as if a tick had come, so the caller's check has to catch it.
    for (int i = 0; i < 2000 && catapult().NextFireTime() == before; ++i) Frame();
    return catapult().bulletsOnCarrier.size();
  }
  // The next run, on a store that has no keys yet.
  void FreshRun() {
    // Restart() alone keeps the stored keys, even with the in-memory store. Deleting them after it
    // also drops whatever was written while the old run shut down.
    Restart();
    Platform::Settings::Current().DeleteAll();
  }
  static void Store(const char* key, int value) {
    Platform::Settings::Current().SetInt(key, value);
  }
  static void StoreFloat(const char* key, float value) {
    Platform::Settings::Current().SetFloat(key, value);
  }
};

TEST_F(CatapultTest, AFirstRunStartsSlowWithOneCupAndFillsTheCarrierBeforeTheLevelStarts) {
  Spawn(Rig{});
  Frame();
  EXPECT_EQ(catapult().fireRate, 0.5f);
  EXPECT_EQ(spoon().spoonFireTransforms.size(), 1u);
  EXPECT_EQ(carriers().currentCarrierIndex, 0);
  EXPECT_EQ(bullets().BulletIndex(), 0);
  EXPECT_EQ(spoon().spoonBlendShapeValue, 0);
  // One frame is enough for the stored defaults to be applied, but the balls come a little later,
  // so this is the moment to see the carrier still empty.
  EXPECT_EQ(catapult().bulletsOnCarrier.size(), 0u);

  RunFor(0.1);
  ASSERT_EQ(catapult().bulletsOnCarrier.size(), 10u);
  Bullet* first = catapult().bulletsOnCarrier[0].get();
  EXPECT_EQ(&first->transform().parent()->sceneObject(), &carriers().currentCarrier->sceneObject());
  EXPECT_EQ(first->bulletText->text(), "1");
  // Longer than the 2 s between ticks at rate 0.5, so a clock that ran too early would have taken
  // a ball by now.
  RunFor(3);
  EXPECT_EQ(catapult().bulletsOnCarrier.size(), 10u) << "nothing loads before the level starts";

  StartLevel();
  EXPECT_EQ(RunToNextTick(), 9u);
  const double firstTick = Now();
  EXPECT_EQ(RunToNextTick(), 8u);
  EXPECT_NEAR(Now() - firstTick, 2.0, 1.0 / 60 + 1e-6) << "one tick every 2 s";
  // Two ticks but one volley: the second tick has only just sent its ball off, and that ball has
  // not reached the cup yet.
  EXPECT_EQ(Volleys(), 1u);
}

TEST_F(CatapultTest, ATickThatFindsTooFewBallsRefillsAndThrowsOnlyIfTheFirstNewBallCompletesIt) {
  struct Case {
    int points;
    std::vector<size_t> carrierAfterTicks;
    std::vector<size_t> volleysAfterTicks;
  };
  // Two cups take two balls per tick. With 10 points the sixth tick leaves its one new ball on the
  // carrier, the other nine follow, and the seventh goes from 10 to 8. With 9 points the fifth
  // tick uses up the refill's first ball, so eight follow and the sixth goes from 8 to 6.
  const Case cases[] = {
      // The sixth tick finds none: its refill's first ball is not enough, nothing is thrown.
      {10, {8, 6, 4, 2, 0, 1, 8}, {1, 2, 3, 4, 5, 5, 6}},
      // The fifth finds one: the refill's first ball makes two, and it still throws.
      {9, {7, 5, 3, 1, 0, 6}, {1, 2, 3, 4, 5, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    FreshRun();
    Store("spoonFireTransformsIndex", 1);
    // A tick every 0.5 s, which leaves room for the 0.35 s wait after each tick below.
    StoreFloat("fireRate", 2);
    Rig rig;
    rig.carriers = {c.points};
    Spawn(rig);
    RunFor(0.2);
    ASSERT_EQ(spoon().spoonFireTransforms.size(), 2u);
    StartLevel();
    for (size_t t = 0; t < c.carrierAfterTicks.size(); ++t) {
      EXPECT_EQ(RunToNextTick(), c.carrierAfterTicks[t]) << "tick " << t + 1;
      // Long enough for the 0.3 s hop into the cups and shorter than the 0.5 s to the next tick,
      // so the volley count belongs to this tick alone.
      RunFor(0.35);
      EXPECT_EQ(Volleys(), c.volleysAfterTicks[t]) << "tick " << t + 1;
    }
  }
}

TEST_F(CatapultTest, AVolleyIsThrownOnlyWhenItsLastBallHasLandedInItsCup) {
  // The stored value is the index of the last active cup, so 1 means two cups.
  Store("spoonFireTransformsIndex", 1);
  Spawn(Rig{});
  RunFor(0.2);
  StartLevel();
  RunToNextTick();
  // The two balls have left the carrier but are still in the air, and a ball in mid-hop is not yet
  // listed for shooting.
  EXPECT_TRUE(catapult().BulletsToShoot().empty());
  Frame(16);  // the 0.3 s hop is not over yet
  EXPECT_EQ(Volleys(), 0u);
  // 16 frames are about 0.27 s and 19 are about 0.32 s, so the end of the 0.3 s hop lies between
  // the two checks.
  Frame(3);
  EXPECT_EQ(Volleys(), 1u);
  EXPECT_TRUE(catapult().BulletsToShoot().empty());
  // Both balls fly ahead and stay in the scene, deactivated and detached, once they land.
  RunFor(1.1);
  size_t landed = 0;
  // The argument true brings in inactive objects, which the landed balls are. Balls still waiting
  // on the carrier are active and are skipped. The wait above ends before the next tick at 2 s, so
  // exactly one volley of two can have landed.
  for (Bullet* b : runtime().FindObjectsOfType<Bullet>(true)) {
    if (!b->sceneObject().activeSelf()) {
      ++landed;
      EXPECT_EQ(b->transform().parent(), nullptr);
      EXPECT_NEAR(b->transform().position().z, 10, 0.01f);
    }
  }
  EXPECT_EQ(landed, 2u);
}

TEST_F(CatapultTest, InLevelCommandsRaiseFireRateAndDistanceOnlyBelowTheirLimits) {
  struct Case {
    const char* name;
    float value;
    float fireRate, distance;            // before
    float fireRateAfter, distanceAfter;  // after two equal commands
  };
  // Each unit of "Firerate" adds 0.03 and each unit of "Distance" adds 0.25. From 4.98 the first
  // command gives 5.28 and the second is refused; from 49.9 the first gives 50.15, past the limit
  // of 50, and the second is refused too.
  const Case cases[] = {
      {"Firerate", 10, 4.98f, 10, 5.28f, 10},  // tested before the addition, so once past 5
      {"Firerate", 1, 0.5f, 10, 0.56f, 10},
      {"firerate", 10, 1, 10, 1, 10},  // names match exactly
      {"Distance", 1, 1, 49.9f, 1, 50.15f},
      {"Power", 3, 1, 10, 1, 10},  // an in-level "Power" changes nothing
  };
  Spawn(Rig{});
  Frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.fireRate));
    // The cases share one vehicle, so both fields are set anew and nothing carries over from the
    // case before.
    catapult().fireRate = c.fireRate;
    catapult().distance = c.distance;
    Emit(UpgradeCommandEvent(c.name, c.value));
    Emit(UpgradeCommandEvent(c.name, c.value));
    EXPECT_NEAR(catapult().fireRate, c.fireRateAfter, 1e-4f);
    EXPECT_NEAR(catapult().distance, c.distanceAfter, 1e-4f);
  }
  EXPECT_FALSE(Platform::Settings::Current().HasKey("fireRate"))
      << "in-level changes are not stored";
}

TEST_F(CatapultTest, TheThrowAnimationRunsFasterOnlyAboveFireRateThree) {
  Spawn(Rig{});
  Frame();
  auto* animator = player().GetComponentInChildren<Platform::Animator>();
  ASSERT_NE(animator, nullptr);
  // Up to and including rate 3 the speed stays at 2.5; above it the speed is 1.5 times the rate,
  // so 3.2 gives 4.8 and 5 gives 7.5. The speed therefore jumps just past 3 instead of growing
  // smoothly.
  for (auto [rate, speed] : {std::pair{0.5f, 2.5f}, {3.0f, 2.5f}, {3.2f, 4.8f}, {5.0f, 7.5f}}) {
    catapult().fireRate = rate;
    catapult().SetCatapultAnim();
    EXPECT_NEAR(animator->GetFloat("Speed"), speed, 1e-5f) << rate;
  }
  // Gives the animator a frame to act on the calls above before its state is read.
  Frame();
  EXPECT_EQ(animator->currentStateName(), "Throw");
  EXPECT_EQ(log->Count(LogLevel::Error), 0u);
}

TEST_F(CatapultTest, APickedUpBallTakesItsPowerAndJoinsTheEndOfTheSpawnCycle) {
  Rig rig;
  rig.carriers = {4};
  Spawn(rig);
  RunFor(0.2);
  Bullet* power3 = bullets().bulletTemplates[2].get();
  Emit(BallCollectibleCollectedEvent(power3, 7));
  EXPECT_EQ(power3->bulletPower, 7) << "the template itself changes";
  std::vector<Bullet*> cycle;
  // The cycle holds the templates themselves, not copies, so the pointers can be compared. Its
  // length stays at the carrier's 4 points, with the picked-up ball in the last place.
  for (auto& b : bullets().bulletsToSpawn) cycle.push_back(b.get());
  Bullet* base = bullets().bulletTemplates[0].get();
  EXPECT_EQ(cycle, (std::vector<Bullet*>{base, base, base, power3}));

  // The next refill spawns it last, with its label showing the new power.
  catapult().fireRate = 20;
  StartLevel();
  // The four balls on the carrier were spawned before the pickup and have to be used up first. At
  // rate 20 a tick comes every 0.05 s, and with one cup four ticks empty the carrier.
  for (int i = 0; i < 5; ++i) RunToNextTick();
  // The fifth tick found the carrier empty: it loaded the refill's first ball at once.
  catapult().isShooting = false;
  // With shooting switched off no tick takes a ball, so the rest of the refill stays to be
  // counted: 4 balls less the one loaded at once leaves 3.
  RunFor(0.1);
  ASSERT_EQ(catapult().bulletsOnCarrier.size(), 3u);
  Bullet* last = catapult().bulletsOnCarrier.back().get();
  EXPECT_EQ(last->bulletPower, 7);
  EXPECT_EQ(last->bulletText->text(), "7");
  EXPECT_EQ(catapult().bulletsOnCarrier.front()->bulletPower, 1);
}

TEST_F(CatapultTest, BuyingPowerAdvancesTheBaseBallUntilTheLastAndAlwaysRefillsTheCarrier) {
  // Template 0 has power 1, template 1 power 2 and template 2 power 3. From 0 the purchase moves
  // on to 1; from 2, the last of three, it stays, yet the refill still happens.
  for (auto [stored, after, power] : {std::tuple{0, 1, 2}, {2, 2, 3}}) {
    SCOPED_TRACE(stored);
    FreshRun();
    Store("bulletIndex", stored);
    Spawn(Rig{});
    RunFor(0.2);
    // These handles turn false once their ball is destroyed, which is how the loop below can ask
    // about balls that are gone.
    std::vector<Platform::Ref<Bullet>> old = catapult().bulletsOnCarrier;
    ASSERT_EQ(old.size(), 10u);
    // The event carries level 0 in both cases. The new index follows from the manager's own index,
    // not from that number.
    Emit(PermanentUpgradeEvent("Power", 0, 100));
    EXPECT_EQ(bullets().BulletIndex(), after);
    EXPECT_EQ(Platform::Settings::Current().GetInt("bulletIndex", -1), after);
    // The list is emptied while the event is handled; the new balls come only in the frames after
    // it.
    EXPECT_EQ(catapult().bulletsOnCarrier.size(), 0u);
    RunFor(0.12);
    for (auto& b : old) EXPECT_FALSE(b) << "the old balls are destroyed";
    ASSERT_EQ(catapult().bulletsOnCarrier.size(), 10u);
    EXPECT_EQ(catapult().bulletsOnCarrier[0]->bulletPower, power);
  }
}

TEST_F(CatapultTest, BuyingCapacityMovesToTheNextCarrierUntilTheLastAndSpawnsAFullNewSet) {
  // With two carriers, 0 moves on to 1 and 1 stays where it is. Even the purchase that changes
  // nothing spawns a new set of 6.
  for (auto [stored, after] : {std::pair{0, 1}, {1, 1}}) {
    SCOPED_TRACE(stored);
    FreshRun();
    Store("CurrentCarrier", stored);
    Rig rig;
    rig.carriers = {4, 6};
    Spawn(rig);
    RunFor(0.2);
    std::vector<Platform::Ref<Bullet>> old = catapult().bulletsOnCarrier;
    Emit(PermanentUpgradeEvent("Capacity", 0, 100));
    EXPECT_EQ(carriers().currentCarrierIndex, after);
    EXPECT_EQ(Platform::Settings::Current().GetInt("CurrentCarrier", -1), after);
    EXPECT_TRUE(carriers().carriers[static_cast<size_t>(after)]->sceneObject().activeSelf());
    EXPECT_EQ(carriers().carriers[0]->sceneObject().activeSelf(), after == 0);
    RunFor(0.12);
    for (auto& b : old) EXPECT_TRUE(b) << "the old balls stay, untracked";
    EXPECT_EQ(bullets().bulletToSpawnCount, 6);
    ASSERT_EQ(catapult().bulletsOnCarrier.size(), 6u);
    EXPECT_EQ(catapult().currentCarrier.get(),
              carriers().carriers[static_cast<size_t>(after)].get());
  }
}

TEST_F(CatapultTest, SizeCommandsAddCupsUpToTheLastAndWidenTheSpoon) {
  struct Case {
    bool permanent;
    float value;
    bool thenBuy;  // a permanent "Size" purchase after the command
    size_t cups;   // active cups after, starting from two
    int lastIndex;
    float weight;
  };
  const Case cases[] = {
      {false, 2, false, 4, 3, 20},  // cups 2 and 3 join
      {false, 5, false, 4, 3, 50},  // a command past the last cup stops there
      {true, 1, false, 3, 2, 10},
      {false, -1, false, 1, 0, -10},  // a shrinking gate takes the last cup off
      {false, -2, false, 1, 0, -20},  // never below one cup
      {false, -1, true, 2, 1, 0},     // the purchase adds cup 1 back, not cup 1 twice
      {false, -2.5f, true, 2, 1, -15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    FreshRun();
    Store("spoonFireTransformsIndex", 1);
    Spawn(Rig{});
    Frame();
    if (c.permanent) {
      Emit(PermanentUpgradeEvent("Size", 0, 10));
    } else {
      Emit(UpgradeCommandEvent("Size", c.value));
    }
    if (c.thenBuy) Emit(PermanentUpgradeEvent("Size", 0, 10));
    EXPECT_EQ(spoon().spoonFireTransforms.size(), c.cups);
    EXPECT_EQ(spoon().SpoonFireTransformIndex(), c.lastIndex);
    // The active cups are always the first ones, each once.
    for (size_t i = 0; i < spoon().spoonFireTransforms.size(); ++i)
      EXPECT_EQ(spoon().spoonFireTransforms[i].get(), spoon().allFireTransforms[i].get()) << i;
    EXPECT_EQ(spoon().spoonBlendShapeValue, c.weight);
    auto* mesh = spoon().sceneObject().GetComponent<Platform::SkinnedMeshRenderer>();
    EXPECT_EQ(mesh->GetBlendShapeWeight(spoon().BlendShapeIndex()), c.weight);
    EXPECT_EQ(Platform::Settings::Current().HasKey("spoonBlendShapeValue"),
              c.permanent || c.thenBuy);
  }
}

TEST_F(CatapultTest, ACapacityCommandPastTheLastCarrierStopsThere) {
  Rig rig;
  rig.carriers = {4, 6, 8};
  Spawn(rig);
  Frame();
  Emit(UpgradeCommandEvent("Capacity", 1));
  EXPECT_EQ(carriers().currentCarrierIndex, 1);
  // From index 1 a step of 5 would reach 6; the three carriers end at 2.
  Emit(UpgradeCommandEvent("Capacity", 5));
  EXPECT_EQ(carriers().currentCarrierIndex, 2);
  EXPECT_TRUE(carriers().carriers[2]->sceneObject().activeSelf());
  EXPECT_FALSE(carriers().carriers[1]->sceneObject().activeSelf());
  EXPECT_FALSE(Platform::Settings::Current().HasKey("CurrentCarrier"));
}

TEST_F(CatapultTest, ACapacityCommandMovesTheCatapultsBallsToTheVisibleCarrier) {
  Rig rig;
  rig.carriers = {4, 6};
  Spawn(rig);
  RunFor(0.2);
  std::vector<Platform::Ref<Bullet>> old = catapult().bulletsOnCarrier;
  ASSERT_EQ(old.size(), 4u);
  Emit(UpgradeCommandEvent("Capacity", 1));
  RunFor(0.25);
  for (auto& b : old) EXPECT_FALSE(b) << "no ball is left on the hidden carrier";
  EXPECT_EQ(catapult().currentCarrier.get(), carriers().carriers[1].get());
  ASSERT_EQ(catapult().bulletsOnCarrier.size(), 6u);
  for (auto& b : catapult().bulletsOnCarrier) {
    // A ball under a hidden carrier can be active itself and still not be seen, so the check asks
    // for the whole chain of parents.
    EXPECT_TRUE(b->sceneObject().activeInHierarchy());
    EXPECT_EQ(b->transform().parent(), &carriers().carriers[1]->transform());
  }
  // A command that leaves the carrier as it is keeps the balls.
  std::vector<Platform::Ref<Bullet>> kept = catapult().bulletsOnCarrier;
  // The value is a number of steps, not an index: 0 keeps carrier 1 and does not go back to
  // carrier 0.
  Emit(UpgradeCommandEvent("Capacity", 0));
  RunFor(0.25);
  // Compares the handles, not just the count, so a fresh set of six balls would fail here.
  EXPECT_EQ(catapult().bulletsOnCarrier, kept);
}

TEST_F(CatapultTest, PermanentUpgradesAreStoredAndReadBackAfterARestart) {
  // Has to come before Spawn() and the purchases, since it replaces the store and anything kept in
  // the old one is lost.
  UseSqliteStore();
  Rig rig;
  rig.carriers = {4, 6};
  Spawn(rig);
  RunFor(0.2);
  for (const char* name : {"Firerate", "Power", "Capacity", "Size", "Distance"}) {
    Emit(PermanentUpgradeEvent(name, 0, 50));
  }
  RunFor(0.2);
  Restart();
  Spawn(rig);
  RunFor(0.2);
  // A purchase adds 0.15 to the first-run rate of 0.5, five times the step of an in-level command
  // with value 1.
  EXPECT_NEAR(catapult().fireRate, 0.65f, 1e-5f);
  EXPECT_EQ(bullets().BulletIndex(), 1);
  EXPECT_EQ(carriers().currentCarrierIndex, 1);
  EXPECT_EQ(spoon().spoonFireTransforms.size(), 2u);
  EXPECT_EQ(spoon().spoonBlendShapeValue, 10);
  ASSERT_EQ(catapult().bulletsOnCarrier.size(), 6u);
  EXPECT_EQ(catapult().bulletsOnCarrier[0]->bulletPower, 2);
  EXPECT_EQ(log->Count(LogLevel::Error), 0u);
}

TEST_F(CatapultTest, StoredIndicesOutsideTheirListsAreReportedAndClamped) {
  struct Case {
    const char* key;
    int value;
    const char* error;
  };
  const Case cases[] = {
      {"bulletIndex", 9,
       "Failed to restore 'bulletIndex' on 'Player': the stored 9 is outside "
       "BulletManager.bulletTemplates (3 entries); using 2."},
      {"CurrentCarrier", -1,
       "Failed to restore 'CurrentCarrier' on 'Carriers': the stored -1 is outside "
       "CarrierManager.carriers (2 entries); using 0."},
      {"spoonFireTransformsIndex", 40,
       "Failed to restore 'spoonFireTransformsIndex' on 'Spoon': the stored 40 is outside "
       "SpoonManager.allFireTransforms (4 entries); using 3."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    FreshRun();
    // The log lives on across FreshRun(), so messages of the case before would break the exact
    // comparison below.
    log->Clear();
    Store(c.key, c.value);
    Rig rig;
    rig.carriers = {4, 6};
    Spawn(rig);
    RunFor(0.2);
    // Comparing the whole list also proves that the error comes once and that no other error comes
    // with it.
    EXPECT_EQ(log->Messages(LogLevel::Error), std::vector<std::string>{c.error});
    EXPECT_EQ(bullets().currentBullet.get(),
              bullets().bulletTemplates[static_cast<size_t>(bullets().BulletIndex())].get());
    EXPECT_EQ(catapult().bulletsOnCarrier.size(),
              carriers().currentCarrier->bulletSpawnTransforms.size());
    // The index names the last active cup, so the count is one more: a stored 40 is held at 3 and
    // gives four cups.
    EXPECT_EQ(spoon().spoonFireTransforms.size(),
              static_cast<size_t>(spoon().SpoonFireTransformIndex()) + 1);
  }
}

// A stored value the game cannot play with (NULL read as NaN, an edit, a huge number)
// would stall every later level; it is reported with its key and the default is used.
TEST_F(CatapultTest, StoredGameplayValuesOutsideTheirRangeAreReportedAndReplaced) {
  struct Case {
    const char* key;
    float value;
    float expected;
    const char* error;  // none when the value is used
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {"fireRate", 2, 2, nullptr},
      {"fireRate", nan, 0.5f,
       "Failed to restore 'fireRate' on 'Player': the stored NaN is not a number from 0.1 "
       "to 30; using 0.5."},
      {"fireRate", inf, 0.5f,
       "Failed to restore 'fireRate' on 'Player': the stored Infinity is not a number from "
       "0.1 to 30; using 0.5."},
      {"fireRate", 0, 0.5f,
       "Failed to restore 'fireRate' on 'Player': the stored 0 is not a number from 0.1 to "
       "30; using 0.5."},
      {"fireRate", 1e30f, 0.5f, nullptr},
      {"spoonBlendShapeValue", 36, 36, nullptr},
      {"spoonBlendShapeValue", -5, 0,
       "Failed to restore 'spoonBlendShapeValue' on 'Spoon': the stored -5 is not a number "
       "from 0 to 1000; using 0."},
      {"spoonBlendShapeValue", nan, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
    FreshRun();
    log->Clear();
    StoreFloat(c.key, c.value);
    Spawn(Rig{});
    Frame();
    const std::string key = c.key;
    EXPECT_EQ(key == "fireRate" ? catapult().fireRate : spoon().spoonBlendShapeValue, c.expected);
    auto errors = log->Messages(LogLevel::Error);
    if (c.error) {
      EXPECT_EQ(errors, std::vector<std::string>{c.error});
    } else if (c.expected == c.value) {
      EXPECT_TRUE(errors.empty()) << errors[0];
    } else {
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_TRUE(errors[0].starts_with(std::string("Failed to restore '") + c.key + "'"))
          << errors[0];
    }
  }
}

TEST_F(CatapultTest, EmptyListsAndDestroyedBallsNeverStopTheCatapult) {
  // No ball templates: every spawn is refused with an error, nothing is indexed.
  Rig rig;
  rig.powers = {};
  Spawn(rig);
  RunFor(0.2);
  StartLevel();
  RunFor(1);
  EXPECT_TRUE(catapult().bulletsOnCarrier.empty());
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "Failed to restore 'bulletIndex' on 'Player': "
                            "BulletManager.bulletTemplates is empty."));
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "Failed to spawn a ball on 'Player': "
                            "BulletManager.bulletsToSpawn is empty."));

  // A ball destroyed while it waits at the head of the carrier is dropped, not waited for.
  Restart();
  Spawn(Rig{});
  RunFor(0.2);
  Platform::Ref<Bullet> second = catapult().bulletsOnCarrier[1];
  Platform::Destroy(&catapult().bulletsOnCarrier[0]->sceneObject());
  // Destroy() does not take effect at once; the frame lets the ball go before the level starts.
  Frame();
  StartLevel();
  // Of 10 balls one was destroyed and one is loaded by this tick, which leaves 8.
  EXPECT_EQ(RunToNextTick(), 8u);
  EXPECT_TRUE(second->isReadyToShoot);
}

}  // namespace

namespace {

// In a level, landed balls are kept under the level's root, so that unloading the level
// takes them along instead of leaving them to pile up over a session.
TEST_F(CatapultTest, LandedBallsGoWithTheLevelTheCatapultIsIn) {
  Store("spoonFireTransformsIndex", 1);
  Platform::SceneObject& level = Platform::SceneObject::Create("Level 1");
  // The vehicle is placed under the level before anything is thrown. Without a parent, landed
  // balls end up with no parent at all, as the volley test above checks.
  Spawn(Rig{}).transform().SetParent(&level.transform(), false);
  RunFor(0.2);
  StartLevel();
  RunToNextTick();
  // Covers the hop and the flight but ends before the next tick at 2 s, so only the first volley's
  // two balls have landed.
  RunFor(1.5);
  size_t landed = 0;
  for (Bullet* b : runtime().FindObjectsOfType<Bullet>(true)) {
    if (b->sceneObject().activeSelf()) continue;
    ++landed;
    EXPECT_EQ(b->transform().parent(), &level.transform());
  }
  EXPECT_EQ(landed, 2u);
  // Takes the vehicle, its waiting balls and the landed ones along at once, without a frame in
  // between. The fixture's pointer to the vehicle is stale from here on, so catapult() and its
  // like must not be called any more.
  Platform::DestroyImmediate(&level);
  EXPECT_TRUE(runtime().FindObjectsOfType<Bullet>(true).empty());
}

}  // namespace
