// The end wall: the grid and its health steps, the bricks' break with treasure and dust,
// and the end of play on touch.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "game/targets/FinishLine.h"
#include "game/targets/GameEndManager.h"
#include "game/targets/GameEndObject.h"
#include "game/targets/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"
#include "tests/game/targets/TargetsFixture.h"

namespace {

using namespace Talvo::Game;
using namespace TargetsTesting;
using Platform::SceneObject;
using Platform::Vector2;
using Platform::Vector3;

// Builds small end walls from a hand-made brick prototype and checks their layout, health,
// breaking and touch. SetUp makes the prototypes, MakeWall wires a manager to them, and the bricks
// appear only when a test runs a frame, so wall fields have to be set between MakeWall and Frame.
// Tests then fetch the copies through Bricks, hit or touch them, and compare the recorder, the
// mixer and the scene with what should have happened.
class WallTest : public TargetsTest {
 protected:
  void SetUp() override {
    TargetsTest::SetUp();
    auto& holder = SceneObject::Create("Prototypes");
    // Everything below an inactive parent is inactive too, so the prototypes take no part in the
    // scene themselves.
    holder.SetActive(false);
    auto& brick = SceneObject::Create("Wall Brick", &holder.transform());
    auto& treasure = SceneObject::Create("Treasure", &brick.transform());
    // Starts disabled so that the break test can see the brick's break switch it on.
    treasure.AddComponent<::GroundCheck>().SetEnabled(false);
    blast_ = &SceneObject::Create("Blast", &holder.transform());
    blast_->AddComponent<Platform::ParticleSystem>();
    brickTemplate_ = &brick.AddComponent<GameEndObject>();
    // Label and treasure are children of the brick, so a copy needs these references remapped to
    // its own children; the blast lies outside the brick.
    brickTemplate_->healthText = &Label(brick);
    brickTemplate_->treasure = &treasure;
    brickTemplate_->brickBlastParticle = blast_;
  }

  // Fields can be assigned after AddComponent because the grid is built in the next frame. Spacing
  // keeps its defaults unless the test sets it.
  GameEndManager& MakeWall(Vector2 grid, int32_t start, int32_t step) {
    auto& object = SceneObject::Create("End Wall");
    auto& first = SceneObject::Create("Start", &object.transform());
    // Away from the origin, so a brick laid from the wall's own position instead of the start
    // would show up in the position checks.
    first.transform().SetPosition({-1, 0.5f, 100});
    auto& wall = object.AddComponent<GameEndManager>();
    wall.gameEndObjectTemplate = brickTemplate_;
    wall.gridSize = grid;
    wall.startTransform = &first;
    wall.templateStartHealth = start;
    wall.templateHealthIncreaseAmount = step;
    return wall;
  }

  // Tests index this list by creation order: in a row of four, entry 3 ends the first row and
  // entry 4 opens the second.
  static std::vector<GameEndObject*> Bricks(const GameEndManager& wall) {
    return wall.sceneObject().GetComponentsInChildren<GameEndObject>();
  }

  // Counts particle systems at the root of the scene. The prototype has the holder as its parent,
  // so only spawned copies are counted.
  size_t Blasts() {
    size_t n = 0;
    for (auto* p : runtime().FindObjectsOfType<Platform::ParticleSystem>())
      if (p->sceneObject().parent() == nullptr && !p->sceneObject().isBeingDestroyed()) ++n;
    return n;
  }

  GameEndObject* brickTemplate_ = nullptr;
  SceneObject* blast_ = nullptr;
};

// Health is start + step * (index / 3) in whole numbers, whatever the row width. With start 5,
// step 2 and a 4 x 2 grid, bricks 0 to 2 get 5, brick 3 gets 7 although it is still in the first
// row, and bricks 6 and 7 get 9.
TEST_F(WallTest, GridHealthStepsAfterEveryThirdBrickInCreationOrder) {
  struct Case {
    Vector2 grid;
    std::vector<int32_t> health;
  };
  // With three columns the steps fall together with the rows, so row 9 has 5 + 2 * 9 = 23.
  std::vector<int32_t> tenRows;
  for (int row = 0; row < 10; ++row)
    for (int c = 0; c < 3; ++c) tenRows.push_back(5 + 2 * row);
  const Case cases[] = {
      {{3, 10}, tenRows},
      {{4, 2}, {5, 5, 5, 7, 7, 7, 9, 9}},
      {{2.5f, 1}, {5, 5, 5}},  // a fractional size adds one more column
      {{0, 5}, {}},
      {{3, -2}, {}},
  };
  // Walls of earlier cases stay in the scene; Bricks looks only below the wall it is given, so
  // they don't mix.
  for (const Case& c : cases) {
    GameEndManager& wall = MakeWall(c.grid, 5, 2);
    Frame();
    std::vector<int32_t> health;
    for (GameEndObject* brick : Bricks(wall)) health.push_back(brick->Health());
    EXPECT_EQ(health, c.health) << c.grid.x << " x " << c.grid.y;
    EXPECT_EQ(wall.counter(), static_cast<int32_t>(c.health.size()));
    // The label is read only after a second frame, once it has had time to take over the health.
    Frame();
    // The empty grids have no last brick, and back() on an empty vector is undefined.
    if (!c.health.empty()) {
      EXPECT_EQ(Bricks(wall).back()->healthText->text(), std::to_string(c.health.back()));
    }
  }
}

// Column 3 lies at -1 + 3 * 1.5 = 3.5 and row 1 at 100 + 1 * 2 = 102; the height stays that of the
// start.
TEST_F(WallTest, GridLaysRowsAlongZAndColumnsAlongXFromTheStart) {
  GameEndManager& wall = MakeWall({4, 2}, 5, 2);
  wall.spacingX = 1.5f;
  wall.spacingZ = 2;
  Frame();
  auto bricks = Bricks(wall);
  ASSERT_EQ(bricks.size(), 8u);
  EXPECT_EQ(bricks[0]->transform().position(), Vector3(-1, 0.5f, 100));
  EXPECT_EQ(bricks[3]->transform().position(), Vector3(3.5f, 0.5f, 100));
  EXPECT_EQ(bricks[4]->transform().position(), Vector3(-1, 0.5f, 102));
  EXPECT_EQ(bricks[0]->transform().parent(), &wall.transform());
}

// Both walls are built in the same frame, so this also shows that one wall's failure doesn't keep
// the other from reporting its own.
TEST_F(WallTest, BadGridDataBuildsNothingAndSaysWhy) {
  GameEndManager& noStart = MakeWall({3, 10}, 5, 2);
  noStart.startTransform = nullptr;
  GameEndManager& endless = MakeWall({3, std::numeric_limits<float>::infinity()}, 5, 2);
  Frame();
  EXPECT_TRUE(Bricks(noStart).empty());
  EXPECT_TRUE(Bricks(endless).empty());
  EXPECT_TRUE(log->Contains(Platform::LogLevel::Error, "Start Transform not set!"));
  EXPECT_TRUE(log->Contains(Platform::LogLevel::Error,
                            "Failed to build the wall of 'End Wall': GameEndManager.gridSize must be "
                            "finite, at most 1000 bricks per row and 1000 rows."));
}

TEST_F(WallTest, BrokenBrickDropsItsTreasurePlaysTheWallSoundAndVanishes) {
  auto& sounds = SceneObject::Create("Sounds");
  // The sound manager has to be in the scene before the hit, or there is nothing to play the clip
  // counted below.
  auto& manager = sounds.AddComponent<::SoundManager>();
  manager.audioSource = &sounds.AddComponent<Platform::AudioSource>();
  manager.wallCollapseSound = std::make_shared<Platform::AudioClip>(Platform::AudioClip{"wall_collapse", "audio/wall_collapse.wav", 1});
  GameEndManager& wall = MakeWall({1, 1}, 3, 0);
  Frame(2);
  GameEndObject* brick = Bricks(wall).front();
  // The Ref tests false once the object is destroyed, while the raw `brick` pointer would dangle.
  Platform::Ref<SceneObject> object(brick->sceneObject());
  SceneObject* treasure = brick->treasure.get();

  brick->OnHit(5);
  // 3 - 5 = -2: health isn't clamped at zero, and the label shows the negative number.
  EXPECT_EQ(brick->healthText->text(), "-2");
  // Out of the brick, into the hierarchy the wall sits in (its level; here the wall is the root).
  EXPECT_EQ(treasure->transform().parent(), &wall.transform());
  EXPECT_TRUE(treasure->GetComponent<::GroundCheck>()->enabled());
  EXPECT_EQ(recorder->collapses, std::vector<std::string>{"Wall"});
  EXPECT_EQ(Blasts(), 1u);
  Frame();
  EXPECT_EQ(mixer().PlayCount("wall_collapse"), 1u);
  // A second ball within the 0.1 s breaks it again.
  brick->OnHit(1);
  // A broken brick still takes hits until it vanishes, and each one sends the event and spawns a
  // blast again.
  EXPECT_EQ(recorder->collapses.size(), 2u);
  EXPECT_EQ(Blasts(), 2u);
  // Takes the clock past the 0.1 s. The treasure outlives the brick because it was moved out from
  // under it.
  Frame(6);
  EXPECT_FALSE(object);
  EXPECT_TRUE(treasure->activeInHierarchy());
}

// Two bricks touched once each and the first touched again make 3 events: a touch neither removes
// the brick nor uses it up. The finish line raises its own event and leaves that count at 3.
TEST_F(WallTest, EveryTouchOfABrickEndsPlayAndTheFinishLineOnlyAnnounces) {
  GameEndManager& wall = MakeWall({2, 1}, 3, 0);
  Frame();
  for (GameEndObject* brick : Bricks(wall)) brick->Interact();
  Bricks(wall).front()->Interact();
  EXPECT_EQ(recorder->gameEnds, 3);
  auto& line = SceneObject::Create("Finish").AddComponent<FinishLine>();
  line.Interact();
  EXPECT_EQ(recorder->finishLines, 1);
  EXPECT_EQ(recorder->gameEnds, 3);
}

}  // namespace
