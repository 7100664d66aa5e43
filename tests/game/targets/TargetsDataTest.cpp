// The targets' game data: the test track loads with every template; on the way the
// statue, the tower and the front of the wall break, their bricks ride the belt, and the
// vehicle's touch of the wall ends the play, all without an error.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game/catapult/Bullet.h"
#include "game/gates/Brick.h"
#include "game/targets/GameEndManager.h"
#include "game/targets/GameEndObject.h"
#include "game/targets/HittableBall.h"
#include "game/targets/Statue.h"
#include "game/targets/Tower.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/prefs/MemorySettingsStore.h"
#include "platform/prefs/Settings.h"
#include "tests/game/targets/TargetsFixture.h"
#include "tools/AssetTypes.h"

namespace {

using namespace Talvo::Game;
using namespace TargetsTesting;

class TargetsDataTest : public TargetsTest {
 protected:
  void SetUp() override {
    TargetsTest::SetUp();
    Platform::Settings::Install(std::make_unique<Platform::MemorySettingsStore>());
    Platform::TypeRegistry::ResetForTests();
    Tools::RegisterAssetTypes();
    db_ = std::make_unique<Platform::AssetDatabase>("assets");
  }
  void TearDown() override {
    TargetsTest::TearDown();
    db_.reset();
    Platform::TypeRegistry::ResetForTests();
    Platform::Settings::ResetForTests();
  }

  void Load(const char* path) {
    runtime().scenes().SetBuildList({db_->SceneDefinitionFor(path)});
    runtime().scenes().LoadScene(0, Platform::LoadSceneMode::Additive);
    Frame();
    ASSERT_TRUE(db_->errors().empty()) << db_->errors().front().Message();
  }

  std::unique_ptr<Platform::AssetDatabase> db_;
};

TEST_F(TargetsDataTest, TestTrackBreaksItsTargetsAndEndsAtTheWall) {
  Load("scenes/test_targets.scene.json");
  auto walls = runtime().FindObjectsOfType<GameEndManager>();
  ASSERT_EQ(walls.size(), 1u);
  const int32_t built = walls[0]->BricksStanding();
  EXPECT_EQ(built, 30);
  ASSERT_EQ(runtime().FindObjectsOfType<Statue>().size(), 1u);
  EXPECT_GE(runtime().FindObjectsOfType<Statue>()[0]->bricks.size(), 40u);
  ASSERT_EQ(runtime().FindObjectsOfType<Tower>().size(), 1u);

  runtime().RunFor(60);
  EXPECT_TRUE(runtime().FindObjectsOfType<Statue>().empty());
  EXPECT_TRUE(runtime().FindObjectsOfType<Tower>().empty());
  EXPECT_EQ(std::count(recorder->collapses.begin(), recorder->collapses.end(), "Statue"), 1);
  EXPECT_LT(walls[0]->BricksStanding(), built);
  EXPECT_GT(std::count(recorder->collapses.begin(), recorder->collapses.end(), "Wall"), 0);
  EXPECT_GT(mixer().PlayCount("statue_collapse"), 0u);
  EXPECT_GT(mixer().PlayCount("wall_collapse"), 0u);
  EXPECT_FALSE(recorder->conveyed.empty());
  EXPECT_GE(recorder->gameEnds, 1);
  EXPECT_EQ(log->Count(Platform::LogLevel::Error), 0u);
}

TEST_F(TargetsDataTest, TemplatesCarryWhatTheirComponentsRelyOn) {
  Platform::ObjectTemplate* ballTemplate = db_->LoadTemplate("templates/targets/hittable_ball.template.json");
  Platform::ObjectTemplate* statueTemplate = db_->LoadTemplate("templates/targets/statue.template.json");
  ASSERT_TRUE(ballTemplate && statueTemplate);

  // The ball of power i sits at entry i - 1, and there is a look for every number below 40.
  auto* ball = ballTemplate->root().GetComponent<HittableBall>();
  ASSERT_EQ(ball->ballsToSpawn.size(), 40u);
  for (size_t i = 0; i < ball->ballsToSpawn.size(); ++i) {
    ASSERT_TRUE(ball->ballsToSpawn[i]) << i;
    EXPECT_EQ(ball->ballsToSpawn[i]->bulletPower, static_cast<int32_t>(i + 1));
  }
  EXPECT_GE(ball->collectibleMeshes.size(), 40u);

  // A statue of at least 40 bricks, each one a brick the conveyor takes.
  auto* statue = statueTemplate->root().GetComponent<Statue>();
  ASSERT_GE(statue->bricks.size(), 40u);
  for (const auto& brick : statue->bricks) EXPECT_NE(brick->GetComponent<Brick>(), nullptr);
  EXPECT_NE(statue->collectible->GetComponent<GroundCheck>(), nullptr);
}

}  // namespace
