// Statues and towers: health, thrown bricks, bricks taken off, the collapse with its
// released collectible, and the collapse sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game/targets/SoundManager.h"
#include "game/targets/Statue.h"
#include "game/targets/Tower.h"
#include "platform/app/Math.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "tests/game/targets/TargetsFixture.h"

namespace {

using namespace Talvo::Game;
using namespace TargetsTesting;
using Platform::SceneObject;
using Platform::Vector3;

// Builds small statues and towers from bare scene objects, hits or bumps them, steps frames and
// checks what came off. A hit lowers the health first, and the new value picks the branch: above
// the collapse health brick copies are thrown and the list stays whole, below it bricks leave the
// list, and a short enough list brings the target down. The helpers wire up the references a
// target needs, so they run before the first Frame. Results are read from the targets' fields, the
// recorder, the mixer's play counts and the log.
class StatueTowerTest : public TargetsTest {
 protected:
  Statue& MakeStatue(int32_t health, int32_t collapseStart, int bricks) {
    auto& object = SceneObject::Create("Statue");
    object.AddComponent<Platform::BoxCollider>();
    auto& floor = SceneObject::Create("Floor", &object.transform());
    floor.transform().SetLocalPosition({0, 0.5f, 0});
    auto& held = SceneObject::Create("Coin", &object.transform());
    // Starts disabled so that a test can see the collapse switch it on; if it were enabled here,
    // the later enabled() checks would prove nothing.
    held.AddComponent<::GroundCheck>().SetEnabled(false);
    auto& statue = object.AddComponent<Statue>();
    statue.statueHealth = health;
    statue.collapsingStartHealth = collapseStart;
    statue.statueHealthText = &Label(object);
    statue.floorTransform = &floor;
    statue.collectible = &held;
    // The listed bricks are also children of the statue, so a test can compare the list with the
    // hierarchy after a hit.
    for (int i = 0; i < bricks; ++i) statue.bricks.emplace_back(&MakeBrick(object));
    return statue;
  }

  // Unlike a statue, a tower throws copies of a separate template and shows a blast particle, so
  // it needs two prototypes besides its own bricks.
  Tower& MakeTower(int32_t health, int32_t collapseStart, int bricks) {
    auto& object = SceneObject::Create("Tower");
    auto& floor = SceneObject::Create("Floor", &object.transform());
    auto& roof = SceneObject::Create("Roof", &object.transform());
    roof.transform().SetLocalPosition({0, 6, 0});
    auto& held = SceneObject::Create("Chest", &object.transform());
    held.AddComponent<::GroundCheck>().SetEnabled(false);
    // Templates sit under an inactive holder, as prototypes do.
    auto& holder = SceneObject::Create("Prototypes");
    holder.SetActive(false);
    auto& brickTemplate = MakeBrick(holder);
    auto& blast = SceneObject::Create("Blast", &holder.transform());
    // A copy starts by itself once it is active, while the prototype stays idle under the inactive
    // holder.
    blast.AddComponent<Platform::ParticleSystem>().playOnAwake = true;
    auto& tower = object.AddComponent<Tower>();
    tower.towerHealth = health;
    tower.collapsingStartHealth = collapseStart;
    tower.towerHealthText = &Label(object);
    tower.floorTransform = &floor;
    tower.roof = &roof;
    tower.collectible = &held;
    tower.brickTemplate = &brickTemplate;
    tower.brickBlastParticle = &blast;
    for (int i = 0; i < bricks; ++i) tower.bricks.emplace_back(&MakeBrick(object));
    return tower;
  }

  // Counts blast copies by their place: a copy sits at the scene root, whereas the prototype has
  // the holder as its parent. This works only for a tower that itself stands at the root.
  size_t Blasts() {
    size_t n = 0;
    for (auto* p : runtime().FindObjectsOfType<Platform::ParticleSystem>())
      if (p->sceneObject().parent() == nullptr && !p->sceneObject().isBeingDestroyed()) ++n;
    return n;
  }

  ::SoundManager& MakeSoundManager() {
    auto& object = SceneObject::Create("Sounds");
    auto& source = object.AddComponent<Platform::AudioSource>();
    auto& sounds = object.AddComponent<::SoundManager>();
    sounds.audioSource = &source;
    // The two clips differ in name, so PlayCount can tell which of them a collapse or a bump
    // chose.
    sounds.statueAndTowerCollapseSound =
        std::make_shared<Platform::AudioClip>(Platform::AudioClip{"tower_collapse", "audio/tower_collapse.wav", 1});
    sounds.wallCollapseSound =
        std::make_shared<Platform::AudioClip>(Platform::AudioClip{"wall_collapse", "audio/wall_collapse.wav", 1});
    return sounds;
  }
};

// With a collapse health of 5, the first hit takes 10 to 7 and throws 5 copies; the second takes 7
// to 4 and removes 5 of the 40 bricks. The 35 left are still too many for a collapse.
TEST_F(StatueTowerTest, StatueThrowsCopiesAboveTheCollapseHealthAndLosesBricksBelowIt) {
  Statue& statue = MakeStatue(10, 5, 40);
  SceneObject& object = statue.sceneObject();
  Frame();

  statue.OnHit(3);
  EXPECT_EQ(statue.statueHealth, 7);
  EXPECT_EQ(statue.statueHealthText->text(), "7");
  EXPECT_EQ(Flying(&object).size(), 5u);
  EXPECT_EQ(statue.bricks.size(), 40u);

  statue.OnHit(3);
  EXPECT_EQ(statue.statueHealth, 4);
  EXPECT_EQ(statue.bricks.size(), 35u);
  // The 5 copies of the first hit are still counted beside the 5 bricks of the second.
  EXPECT_EQ(Flying(&object).size(), 10u);
  Frame(7);  // past the 0.1 s after which taken bricks are destroyed
  // Removal happens in two steps: the list shrinks during the hit, the child objects go only after
  // the delay.
  EXPECT_EQ(object.GetComponentsInChildren<Talvo::Game::Brick>(true).size(), 35u);
  EXPECT_TRUE(recorder->collapses.empty());
  EXPECT_EQ(statue.collectible->transform().parent(), &object.transform());
}

TEST_F(StatueTowerTest, StatueAtThirtyBricksDropsItsCollectibleAndCollapsesASecondLater) {
  MakeSoundManager();
  Statue& statue = MakeStatue(4, 5, 35);
  // The Ref turns false once the statue is destroyed, so it can still be tested when a plain
  // reference would dangle. The collectible is fetched now for the same reason: its field dies
  // with the statue.
  Platform::Ref<SceneObject> object(statue.sceneObject());
  SceneObject* held = statue.collectible.get();
  Frame();

  statue.OnHit(3);  // health 1, 5 bricks taken: 30 left
  EXPECT_EQ(held->transform().parent(), nullptr);
  EXPECT_TRUE(held->GetComponent<::GroundCheck>()->enabled());
  // 50 frames are about 0.83 s and 65 about 1.08 s, so the two checks bracket the one-second
  // delay. The collectible, in contrast, was free as soon as the hit returned.
  Frame(50);
  EXPECT_TRUE(object);
  Frame(15);
  EXPECT_FALSE(object);
  EXPECT_EQ(recorder->collapses, std::vector<std::string>{"Statue"});
  EXPECT_EQ(mixer().PlayCount("tower_collapse"), 1u);
}

TEST_F(StatueTowerTest, StatueWithoutBricksSkipsEveryPickInBothBranches) {
  // Health 8 is above 0 and below 100, so the two rounds take the throwing and the removing branch
  // with an empty brick list.
  for (int32_t collapseStart : {0, 100}) {
    Statue& statue = MakeStatue(10, collapseStart, 0);
    // Zero bricks is still more than -1, which keeps the collapse out of this test.
    statue.remainingBrickCountToDestroy = -1;
    Frame();
    statue.OnHit(2);
    EXPECT_EQ(statue.statueHealth, 8);
    EXPECT_TRUE(Flying(&statue.sceneObject()).empty());
  }
}

TEST_F(StatueTowerTest, StatueBumpTurnsItsColliderOff) {
  Statue& statue = MakeStatue(10, 5, 40);
  Frame();
  statue.Interact();
  statue.Collide();
  EXPECT_FALSE(statue.GetComponent<Platform::Collider>()->enabled());
  EXPECT_TRUE(recorder->collapses.empty());
}

// The collapse health of -100 keeps both targets in the throwing branch while health goes 3, 0,
// -1, so no collapse can interfere with the labels.
TEST_F(StatueTowerTest, HealthLabelHidesOnlyBelowZero) {
  Statue& statue = MakeStatue(3, -100, 40);
  Tower& tower = MakeTower(3, -100, 40);
  Frame();
  statue.OnHit(3);
  tower.OnHit(3);
  Frame();
  EXPECT_EQ(statue.statueHealthText->text(), "0");
  EXPECT_EQ(tower.towerHealthText->text(), "0");
  EXPECT_TRUE(statue.statueHealthText->sceneObject().activeSelf());
  EXPECT_TRUE(tower.towerHealthText->sceneObject().activeSelf());
  statue.OnHit(1);
  tower.OnHit(1);
  // The text changes within the hit itself; the label's object is checked for hiding only after
  // another frame.
  EXPECT_EQ(statue.statueHealthText->text(), "-1");
  Frame();
  EXPECT_FALSE(statue.statueHealthText->sceneObject().activeSelf());
  EXPECT_FALSE(tower.towerHealthText->sceneObject().activeSelf());
}

TEST_F(StatueTowerTest, TowerAboveTheCollapseHealthThrowsTemplateCopiesAndKeepsItsBricks) {
  Tower& tower = MakeTower(100, 50, 27);
  Frame();
  tower.OnHit(4);
  // A hit of 4 throws 6 copies here, while a hit of 1 throws 3 in the flying brick tests below.
  EXPECT_EQ(Flying(&tower.sceneObject()).size(), 6u);
  EXPECT_EQ(tower.bricks.size(), 27u);
  EXPECT_EQ(Blasts(), 0u);
}

// Health 39 is below 50, so 3 bricks come off and 24 remain, few enough to collapse within the
// same hit.
TEST_F(StatueTowerTest, TowerWith27BricksHitBelowTheCollapseHealthCollapsesAtOnce) {
  Tower& tower = MakeTower(40, 50, 27);
  Platform::Ref<SceneObject> object(tower.sceneObject());
  SceneObject* held = tower.collectible.get();
  // Read before the hit, because the roof goes down with the tower and the collapse blast is
  // looked for 2 units above this point.
  const Vector3 roof = tower.roof->transform().position();
  Frame();

  tower.OnHit(1);
  EXPECT_EQ(tower.bricks.size(), 24u);
  EXPECT_EQ(Flying(object.get()).size(), 3u);
  EXPECT_EQ(Blasts(), 4u);  // one per taken brick and the collapse
  EXPECT_EQ(held->transform().parent(), nullptr);
  EXPECT_TRUE(held->GetComponent<::GroundCheck>()->enabled());
  bool atRoof = false;
  for (auto* p : runtime().FindObjectsOfType<Platform::ParticleSystem>())
    if (p->sceneObject().parent() == nullptr && glm::distance(p->transform().position(), roof + Vector3(0, 2, 0)) < 1e-4f)
      atRoof = true;
  EXPECT_TRUE(atRoof);
  Frame();
  EXPECT_FALSE(object);
  EXPECT_TRUE(recorder->collapses.empty());  // a tower's end is silent
  // Two frames more than 7 s at 60 frames per second, so the check does not fall on the boundary
  // itself.
  Frame(60 * 7 + 2);
  EXPECT_EQ(Blasts(), 0u);  // the dust is gone after 7 s
}

TEST_F(StatueTowerTest, TowerCollapsesAtTwentyFiveBricksLeftAndNotAbove) {
  struct Case {
    int bricks;
    bool collapses;
  };
  // 28 - 3 = 25 is the highest count that collapses; 29 - 3 = 26 leaves the tower standing.
  for (const Case c : {Case{28, true}, Case{29, false}}) {
    Tower& tower = MakeTower(40, 50, c.bricks);
    Platform::Ref<SceneObject> object(tower.sceneObject());
    Frame();
    tower.OnHit(1);  // three bricks come off
    Frame();
    EXPECT_EQ(static_cast<bool>(object), !c.collapses) << c.bricks << " bricks";
  }
}

TEST_F(StatueTowerTest, BumpingATowerPlaysTheCollapseSoundWithoutCollapsing) {
  MakeSoundManager();
  Tower& tower = MakeTower(40, 50, 30);
  Platform::Ref<SceneObject> object(tower.sceneObject());
  Frame();
  tower.Interact();
  tower.Collide();
  Frame();
  EXPECT_TRUE(object);
  // Interact and Collide together give one report, under the lower-case name "tower". A statue's
  // collapse reports "Statue", so listeners that compare names must match the case.
  EXPECT_EQ(recorder->collapses, std::vector<std::string>{"tower"});
  EXPECT_EQ(mixer().PlayCount("tower_collapse"), 1u);
  EXPECT_EQ(mixer().PlayCount("wall_collapse"), 0u);
}

TEST_F(StatueTowerTest, FlyingBrickJumpsToTheSideTrackAndHandsItselfToTheConveyor) {
  Tower& tower = MakeTower(100, 50, 30);
  // The floor is moved off the origin and turned, so a copy left at a default position would fail
  // the start check below.
  tower.floorTransform->transform().SetPosition({3, 1, 20});
  tower.floorTransform->transform().SetRotation(Platform::Math::Euler({0, 30, 0}));
  Frame();
  tower.OnHit(1);
  auto flying = Flying(&tower.sceneObject());
  ASSERT_EQ(flying.size(), 3u);
  for (Talvo::Game::Brick* probe : flying) {
    auto* box = probe->GetComponent<Platform::BoxCollider>();
    ASSERT_NE(box, nullptr);
    // As a kinematic trigger the copy passes through what it meets and is moved by its jump, not
    // by forces.
    EXPECT_TRUE(box->isTrigger());
    ASSERT_NE(probe->GetComponent<Platform::Rigidbody>(), nullptr);
    EXPECT_TRUE(probe->GetComponent<Platform::Rigidbody>()->isKinematic);
    EXPECT_EQ(probe->transform().position(), Vector3(3, 1, 20));
  }
  Frame(43);  // past the 0.7 s of the jump
  for (Talvo::Game::Brick* probe : flying) {
    const Vector3 end = probe->transform().position();
    // The landing range is in world x and does not follow the floor, whose own x of 3 lies outside
    // it. Only z stays near the floor, within 3 units.
    EXPECT_GE(end.x, -4.2f);
    EXPECT_LE(end.x, 1.0f);
    EXPECT_FLOAT_EQ(end.y, 1.0f);
    EXPECT_NEAR(end.z, 20.0f, 3.0f);
    // Exactly one hand-over per brick: a second one would put the same brick on the conveyor
    // twice.
    EXPECT_EQ(std::count(recorder->conveyed.begin(), recorder->conveyed.end(), probe), 1);
  }
}

TEST_F(StatueTowerTest, FlyingBrickWithoutAConveyorCollectibleIsReported) {
  Tower& tower = MakeTower(100, 50, 30);
  // Shares the inactive holder with the real template, so only its copies become active.
  SceneObject& plain = SceneObject::Create("Plain rock", tower.brickTemplate->transform().parent());
  tower.brickTemplate = &plain;
  Frame();
  tower.OnHit(1);
  // The report comes at the end of the jump, not at the hit, hence 45 frames (0.75 s) for a 0.7 s
  // flight.
  Frame(45);
  EXPECT_TRUE(log->Contains(Platform::LogLevel::Error,
                            "Failed to hand 'Plain rock' to the conveyor: it has no Brick (ConveyorCollectible) component."));
}

// A level is unloaded by destroying its root: the copies a target throws and the collectible
// it drops must be under that root, not at the scene root where they would outlive it.
TEST_F(StatueTowerTest, WhatACollapsingTargetSetsLooseGoesWithItsLevel) {
  for (const bool statue : {true, false}) {
    SCOPED_TRACE(statue ? "statue" : "tower");
    SceneObject& level = SceneObject::Create("Level");
    SceneObject* target = nullptr;
    SceneObject* held = nullptr;
    if (statue) {
      // Both setups collapse on a single hit: 35 - 5 = 30 bricks for the statue, 27 - 3 = 24 for
      // the tower.
      Statue& s = MakeStatue(4, 5, 35);
      target = &s.sceneObject();
      held = s.collectible.get();
    } else {
      Tower& t = MakeTower(40, 50, 27);
      target = &t.sceneObject();
      held = t.collectible.get();
    }
    target->transform().SetParent(&level.transform(), false);
    Frame();
    if (statue) {
      target->GetComponent<Statue>()->OnHit(3);
    } else {
      target->GetComponent<Tower>()->OnHit(1);
    }
    Platform::Ref<SceneObject> dropped(*held);
    EXPECT_EQ(held->transform().parent(), &level.transform());
    std::vector<Platform::Ref<SceneObject>> thrown;
    for (Talvo::Game::Brick* b : runtime().FindObjectsOfType<Talvo::Game::Brick>(true)) {
      if (b->sceneObject().isBeingDestroyed() || b->transform().IsChildOf(target->transform()))
        continue;
      // The search includes inactive objects, so the prototype under its inactive holder has to be
      // left out here.
      if (b->sceneObject().activeInHierarchy()) thrown.emplace_back(b->sceneObject());
    }
    EXPECT_EQ(thrown.size(), statue ? 5u : 3u);
    for (auto& copy : thrown) EXPECT_EQ(copy->transform().parent(), &level.transform());
    // 70 frames outlast the statue's one-second delay, the longer of the two collapses.
    Frame(70);  // the target is gone by now; what it let go of is still there
    EXPECT_TRUE(dropped);
    Platform::Destroy(&level);
    Frame();
    EXPECT_FALSE(dropped);
    for (auto& copy : thrown) EXPECT_FALSE(copy);
  }
}

}  // namespace
