// Stored preference entries over an in-memory settings store: defaults, bools as
// integers, deletion, the write callback, and the framework's own entries.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Prefs/PrefsEntryBool.h"
#include "core/Prefs/PrefsEntryFloat.h"
#include "core/Prefs/PrefsEntryInt.h"
#include "core/Prefs/PrefsEntryString.h"
#include "core/Prefs/PrefsGateway.h"
#include "platform/prefs/MemorySettingsStore.h"
#include "platform/prefs/Settings.h"

using namespace Talvo::Hestor::Common::PrefsUtils;
using Talvo::Hestor::Common::Core::PrefsGateway;

namespace {

// Checks typed preference entries against an in-memory store that SetUp installs as the current
// settings. A test writes through an entry and reads the raw store, or the other way round, so
// both the value and its stored form are covered. The installed store and the gateway are static
// state, so both are reset around the tests.
class PrefsEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Platform::Settings::Install(std::make_unique<Platform::MemorySettingsStore>());
    PrefsGateway::ResetForTests();
  }
  void TearDown() override {
    PrefsGateway::ResetForTests();
    Platform::Settings::ResetForTests();
  }
  Platform::SettingsStore& store() { return Platform::Settings::Current(); }
};

TEST_F(PrefsEntryTest, BoolIsStoredAsOneOrZeroAndAnyNonZeroReadsTrue) {
  // The default is true so that the first read cannot pass on a plain zero for a missing key.
  PrefsEntryBool entry("tutorialSeen", true);
  EXPECT_TRUE(entry.Value());
  EXPECT_FALSE(entry.HasValue());

  entry.SetValue(false);
  EXPECT_TRUE(entry.HasValue());
  // The fallback of 99 would come back if the key were missing, so a 0 here shows that false was
  // really written.
  EXPECT_EQ(store().GetInt("tutorialSeen", 99), 0);
  EXPECT_FALSE(entry.Value());

  // An entry writes 1 for true, so reading 5 as true shows that the test is for non-zero and not
  // for equality with 1.
  store().SetInt("tutorialSeen", 5);
  EXPECT_TRUE(entry.Value());
  EXPECT_TRUE(PrefsEntryBool::GetBool("tutorialSeen", false));
  PrefsEntryBool::SetBool("other", true);
  EXPECT_EQ(store().GetInt("other"), 1);
}

TEST_F(PrefsEntryTest, DefaultsReadUntilWrittenAndAgainAfterDelete) {
  PrefsEntryInt level("level", -1);
  EXPECT_EQ(level.Value(), -1);
  level.SetValue(4);
  EXPECT_EQ(level.Value(), 4);
  // After the delete the value comes from the default -1 again, neither the old 4 nor a bare 0.
  level.Delete();
  EXPECT_EQ(level.Value(), -1);
  EXPECT_FALSE(level.HasValue());

  PrefsEntryFloat volume("volume", 0.8f);
  EXPECT_FLOAT_EQ(volume.Value(), 0.8f);
  volume.SetValue(0.25f);
  EXPECT_FLOAT_EQ(store().GetFloat("volume"), 0.25f);

  // Without a default an absent text reads empty; HasValue tells it from a stored one.
  PrefsEntryString seed("seed");
  EXPECT_EQ(seed.Value(), "");
  EXPECT_FALSE(seed.HasValue());
  seed.SetValue("");
  EXPECT_TRUE(seed.HasValue());

  EXPECT_EQ(PrefsEntryInt("zero").Value(), 0);
  EXPECT_FALSE(PrefsEntryBool("no").Value());
}

TEST_F(PrefsEntryTest, OnValueSetSeesOldAndNewOnEveryWrite) {
  PrefsEntryInt coins("coins", 7);
  PrefsEntryInt sameKey("coins", 7);
  std::vector<std::pair<int32_t, int32_t>> seen;
  // The callback holds a reference to seen, so coins must not be written to once seen is gone.
  coins.OnValueSet.Add([&](const int32_t& oldValue, const int32_t& newValue) {
    seen.emplace_back(oldValue, newValue);
  });
  // The first old value is the default 7, as nothing is stored yet. Writing 3 over 3 still fires.
  // The final write reports 9 as old, which shows that the old value is read from the store and
  // not remembered by the entry.
  coins.SetValue(3);
  coins.SetValue(3);
  sameKey.SetValue(9);  // another entry of the key shares the value, not the callbacks
  coins.SetValue(1);
  EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int32_t>>{{7, 3}, {3, 3}, {9, 1}}));
}

TEST_F(PrefsEntryTest, EntriesFollowTheStoreInstalledAtTheTime) {
  PrefsEntryString name("name");
  name.SetValue("first");
  auto replacement = std::make_unique<Platform::MemorySettingsStore>();
  // The new store is filled before the move, because replacement is empty afterwards.
  replacement->SetString("name", "second");
  Platform::Settings::Install(std::move(replacement));
  EXPECT_EQ(name.Value(), "second");
}

TEST_F(PrefsEntryTest, GatewayEntriesHaveThePrefixedKeysAndTheirDefaults) {
  using Levels = PrefsGateway::LevelManagement;
  EXPECT_EQ(Levels::LastSuccessfulLevelIndex().Key(),
            "Talvo.Hestor.Common__LastSuccessfulLevelIndex");
  EXPECT_EQ(Levels::LastSuccessfulLevelIndex().Value(), -1);
  EXPECT_EQ(Levels::DidCompleteAtLeastOnce().Key(), "Talvo.Hestor.Common__DidCompleteAtLeastOnce");
  EXPECT_FALSE(Levels::DidCompleteAtLeastOnce().Value());
  EXPECT_EQ(Levels::LastSuccessfulVirtualLevelIndex().Key(),
            "Talvo.Hestor.Common__LastSuccessfulVirtualLevelIndex");
  EXPECT_EQ(Levels::LastSuccessfulVirtualLevelIndex().Value(), -1);

  // Each call names the entry afresh, and the write still lands in the store under the prefixed
  // key as the integer 1.
  Levels::DidCompleteAtLeastOnce().SetValue(true);
  EXPECT_EQ(store().GetInt("Talvo.Hestor.Common__DidCompleteAtLeastOnce"), 1);
}

}  // namespace
