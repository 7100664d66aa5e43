// Declaring the end of a level: what is stored, the flags SmartLoad reads, the
// level-completed event, and the safety checks against early and repeated declarations.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/prefs/Settings.h"
#include "platform/prefs/WebStorageSettingsStore.h"
#include "tests/levels/LevelFixture.h"

using namespace LevelTesting;
using Platform::LogLevel;

namespace {

class ProgressionManagerTest : public LevelTest {};

TEST_F(ProgressionManagerTest, WhatADeclaredEndStores) {
  struct Case {
    const char* name;
    int32_t level;
    bool success;
    std::optional<int32_t> storedLevel, storedVirtual, storedCompletedOnce;
  };
  // Five levels; the level ends as the second of the run (virtual index 1).
  const std::vector<Case> cases = {
      {"last level won", 4, true, 4, 1, 1},
      {"another level won", 3, true, 3, 1, std::nullopt},
      {"lost", 4, false, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store().DeleteAll();
    Restart();
    EXPECT_FALSE(ProgressionManager::HasAnyProgressionData());
    loader().LoadFirstLevel();
    loader().LoadLevelWithIndex(c.level);

    progression().HandleLevelComplete(c.success, 250);

    auto stored = [&](const char* key) -> std::optional<int32_t> {
      return store().HasKey(key) ? std::optional<int32_t>(store().GetInt(key)) : std::nullopt;
    };
    EXPECT_EQ(stored(Keys::LastSuccessfulLevelIndex), c.storedLevel);
    EXPECT_EQ(stored(Keys::LastSuccessfulVirtualLevelIndex), c.storedVirtual);
    EXPECT_EQ(stored(Keys::DidCompleteAtLeastOnce), c.storedCompletedOnce);
    EXPECT_TRUE(progression().DidHandleCompleteForCurrentLevel);
    EXPECT_EQ(progression().WasLatestCompleteASuccess, c.success);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].LevelIndex, c.level);
    EXPECT_EQ(ended[0].VirtualLevelIndex, loader().VirtualCurrentLevelIndex());
    EXPECT_EQ(ended[0].IsSuccess, c.success);
    EXPECT_EQ(ended[0].Score, 250);
    EXPECT_EQ(ProgressionManager::HasAnyProgressionData(), c.success);
  }
}

TEST_F(ProgressionManagerTest, SafetyChecksRefuseEarlyAndRepeatedDeclarations) {
  Boot();
  progression().HandleLevelComplete(true);
  EXPECT_TRUE(
      log->Contains(LogLevel::Error,
                    "ProgressionManager: Cannot handle level complete, no levels are loaded yet!"));
  EXPECT_TRUE(ended.empty());
  EXPECT_FALSE(ProgressionManager::HasAnyProgressionData());

  loader().LoadFirstLevel();
  loader().LoadLevelWithIndex(3);
  progression().HandleLevelComplete(false);
  progression().HandleLevelComplete(true);
  EXPECT_TRUE(log->Contains(LogLevel::Warning,
                            "ProgressionManager: Complete of level 3 already handled! Ignoring."));
  EXPECT_EQ(ended.size(), 1u);
  EXPECT_FALSE(progression().WasLatestCompleteASuccess) << "the refused call changed nothing";
  EXPECT_FALSE(store().HasKey(Keys::LastSuccessfulLevelIndex));

  // Every completed load opens the level for a new declaration, a reload too.
  loader().ReloadCurrentLevel();
  EXPECT_FALSE(progression().DidHandleCompleteForCurrentLevel);
  progression().HandleLevelComplete(true);
  EXPECT_EQ(ended.size(), 2u);
  EXPECT_EQ(store().GetInt(Keys::LastSuccessfulLevelIndex), 3);

  // Without safety checks a repeated declaration is processed again.
  progression().HandleLevelComplete(true, 0, std::nullopt, std::nullopt, false);
  EXPECT_EQ(ended.size(), 3u);
}

TEST_F(ProgressionManagerTest, OverridesAndSwitches) {
  Boot();
  loader().LoadFirstLevel();
  loader().LoadLevelWithIndex(1);

  // Another level than the one in play: stored and announced, the flag stays open.
  progression().HandleLevelComplete(true, 7, 4, 20);
  EXPECT_FALSE(progression().DidHandleCompleteForCurrentLevel);
  EXPECT_EQ(store().GetInt(Keys::LastSuccessfulLevelIndex), 4);
  EXPECT_EQ(store().GetInt(Keys::LastSuccessfulVirtualLevelIndex), 20);
  EXPECT_EQ(store().GetInt(Keys::DidCompleteAtLeastOnce), 1) << "4 is the last of 5 levels";
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0].LevelIndex, 4);
  EXPECT_EQ(ended[0].VirtualLevelIndex, 20);
  EXPECT_EQ(ended[0].Score, 7);

  // Every switch off: only the event.
  progression().HandleLevelComplete(false, 0, std::nullopt, std::nullopt, std::nullopt, false,
                                    false, false, false, false);
  EXPECT_FALSE(progression().DidHandleCompleteForCurrentLevel);
  EXPECT_TRUE(progression().WasLatestCompleteASuccess);
  EXPECT_EQ(ended.size(), 2u);
  progression().HandleLevelComplete(true, 0, std::nullopt, std::nullopt, std::nullopt, true, false,
                                    false);
  EXPECT_EQ(store().GetInt(Keys::LastSuccessfulLevelIndex), 4) << "not overwritten";
  EXPECT_EQ(store().GetInt(Keys::LastSuccessfulVirtualLevelIndex), 20);
  EXPECT_TRUE(progression().DidHandleCompleteForCurrentLevel);
}

}  // namespace

namespace {

// A killed process never saves at exit; the completed level must already be stored. The
// page-storage provider stands for any durable store here: what Save() wrote is there, what
// was written after it is not.
TEST_F(ProgressionManagerTest, ACompletedLevelIsDurableWithoutAnExitSave) {
  auto page = std::make_shared<Platform::MemoryKeyValueStorage>();
  Platform::Settings::Install(Platform::WebStorageSettingsStore::Open(page, "settings"));
  Restart();
  loader().LoadFirstLevel();
  loader().LoadLevelWithIndex(3);
  progression().HandleLevelComplete(true, 0);
  store().SetInt("written after the save", 1);
  // The "kill": the store goes without saving.
  Platform::Settings::ResetForTests();

  auto reopened = Platform::WebStorageSettingsStore::Open(page, "settings");
  EXPECT_EQ(reopened->GetInt("Talvo.Hestor.Common__LastSuccessfulLevelIndex", -1), 3);
  EXPECT_FALSE(reopened->HasKey("written after the save"));
}

}  // namespace
