// The game's own tests: its data loads without an error, a dropped block keeps exactly its
// overlap with the tower, and a headless autoplay run goes through the whole flow twice
// (tutorial, play, ending, claim) and keeps the money.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "Game.h"
#include "Stack.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/engine/Runtime.h"
#include "platform/prefs/MemorySettingsStore.h"
#include "platform/prefs/Settings.h"
#include "platform/prefs/SqliteSettingsStore.h"

namespace {

TEST(GameData, EveryFileLoadsWithoutAnError) {
  Stacker::RegisterTypes();
  Platform::AssetDatabase assets(STACKER_ASSETS_DIR);
  Platform::Runtime runtime;  // scenes and templates are built in one
  const size_t files = assets.CheckEverything();
  std::string messages;
  for (const auto& e : assets.errors()) messages += e.Message() + "\n";
  EXPECT_EQ(messages, "");
  EXPECT_GT(files, 10u);
}

TEST(CutBlock, KeepsTheOverlapWithTheTopBlock) {
  struct Case {
    const char* what;
    float x, width, topX, topWidth;
    float keptX, keptWidth;
  };
  const Case cases[] = {
      {"right on top", 0, 2, 0, 2, 0, 2},
      {"overhanging right", 0.5f, 2, 0, 2, 0.25f, 1.5f},
      {"overhanging left", -1.5f, 2, 0, 2, -0.75f, 0.5f},
      {"narrower than the top", 0.2f, 1, 0, 2, 0.2f, 1},
      {"touching the edge only", 2, 2, 0, 2, 2, 0},
      {"off the tower", 3, 2, 0, 2, 3, 0},
  };
  for (const Case& c : cases) {
    const Stacker::Cut cut = Stacker::CutBlock(c.x, c.width, c.topX, c.topWidth);
    EXPECT_NEAR(cut.width, c.keptWidth, 1e-5f) << c.what;
    if (c.keptWidth > 0) EXPECT_NEAR(cut.x, c.keptX, 1e-5f) << c.what;
  }
}

// Level 1 pays 10 coins; level 2's tutorial spends them on the reward upgrade (x1.5), so
// level 2 pays 15, and 15 is what the settings file holds after the run.
TEST(GameFlow, AutoplayClaimsTwoLevelsAndTheStoreKeepsTheMoney) {
  const std::string settings =
      (std::filesystem::temp_directory_path() / "stacker-flow-test.sqlite").string();
  std::filesystem::remove(settings);
  Stacker::Options options;
  options.headless = true;
  options.autoplay = true;
  options.levels = 2;
  options.seconds = 120;
  options.seed = 1;
  options.settingsPath = settings;
  const Stacker::RunResult result = Stacker::RunGame(options);
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.errors, 0u);
  EXPECT_EQ(result.levelsClaimed, 2);
  // The run's store holds the file until another store replaces it.
  Platform::Settings::Install(std::make_unique<Platform::MemorySettingsStore>());

  auto store = Platform::SqliteSettingsStore::Open(settings);
  ASSERT_TRUE(store);
  EXPECT_FLOAT_EQ(store->GetFloat("Coin", -1), 15.0f);
  store.reset();
  std::filesystem::remove(settings);
}

}  // namespace
