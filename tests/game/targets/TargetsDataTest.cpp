// The targets' game data: the test track loads with every template, and its thrower
// breaks the statue, the tower and the front of the wall the way a catapult would.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game/targets/GameEndManager.h"
#include "game/targets/GameEndObject.h"
#include "game/targets/Statue.h"
#include "game/targets/Tower.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/TypeRegistry.h"
#include "tests/game/targets/TargetsFixture.h"
#include "tools/AssetTypes.h"

namespace {

using namespace Talvo::Game;
using namespace TargetsTesting;

class TargetsDataTest : public TargetsTest {
 protected:
  void SetUp() override {
    TargetsTest::SetUp();
    Platform::TypeRegistry::ResetForTests();
    Tools::RegisterAssetTypes();
    db_ = std::make_unique<Platform::AssetDatabase>("assets");
  }
  void TearDown() override {
    TargetsTest::TearDown();
    db_.reset();
    Platform::TypeRegistry::ResetForTests();
  }

  void Load(const char* path) {
    runtime().scenes().SetBuildList({db_->SceneDefinitionFor(path)});
    runtime().scenes().LoadScene(0, Platform::LoadSceneMode::Additive);
    Frame();
    ASSERT_TRUE(db_->errors().empty()) << db_->errors().front().Message();
  }

  std::unique_ptr<Platform::AssetDatabase> db_;
};

TEST_F(TargetsDataTest, TestTrackThrowerBreaksStatueTowerAndWall) {
  Load("scenes/test_targets.scene.json");
  auto walls = runtime().FindObjectsOfType<GameEndManager>();
  ASSERT_EQ(walls.size(), 1u);
  const size_t built = walls[0]->sceneObject().GetComponentsInChildren<GameEndObject>().size();
  EXPECT_EQ(built, 20u);
  ASSERT_EQ(runtime().FindObjectsOfType<Statue>().size(), 1u);
  EXPECT_GE(runtime().FindObjectsOfType<Statue>()[0]->bricks.size(), 40u);
  ASSERT_EQ(runtime().FindObjectsOfType<Tower>().size(), 1u);

  runtime().RunFor(20);
  EXPECT_TRUE(runtime().FindObjectsOfType<Statue>().empty());
  EXPECT_TRUE(runtime().FindObjectsOfType<Tower>().empty());
  EXPECT_EQ(std::count(recorder->collapses.begin(), recorder->collapses.end(), "Statue"), 1);
  EXPECT_LT(walls[0]->sceneObject().GetComponentsInChildren<GameEndObject>().size(), built);
  EXPECT_GT(std::count(recorder->collapses.begin(), recorder->collapses.end(), "Wall"), 0);
  EXPECT_GT(mixer().PlayCount("statue_collapse"), 0u);
  EXPECT_GT(mixer().PlayCount("wall_collapse"), 0u);
}

}  // namespace
