// The web settings store's own cases: a damaged or foreign stored text is kept aside and
// reported, a refused write keeps the changes, and only a Save() reaches the page storage.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/prefs/WebStorageSettingsStore.h"
#include "tests/support/LogCapture.h"

using Platform::LogLevel;
using Platform::MemoryKeyValueStorage;
using Platform::WebStorageSettingsStore;

namespace {

constexpr const char* kKey = "volleyrun.settings";

TEST(WebStorageSettingsStore, UnreadableStoredTextIsKeptAsideAndTheStoreStartsFresh) {
  struct Case {
    const char* name;
    const char* text;
    const char* reason;
  };
  // The rows fail at successive stages: parsing, overall shape, format version and a single value.
  // One bad value is enough to set the whole text aside.
  const Case cases[] = {
      {"not JSON", "{\"version\": 1, \"val", "it is not valid JSON"},
      {"another layout", "[1, 2, 3]", "expected {\"version\": 1, \"values\": {...}}"},
      {"another version", "{\"version\": 7, \"values\": {}}",
       "it was written in format 7, this build reads 1"},
      {"a bad value", "{\"version\": 1, \"values\": {\"CurrentMoney\": {\"i\": 1.5}}}",
       "the value of 'CurrentMoney': \"i\" is not a 32-bit integer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Testing::LogCapture log;
    auto page = std::make_shared<MemoryKeyValueStorage>();
    std::string error;
    page->Set(kKey, c.text, error);
    auto store = WebStorageSettingsStore::Open(page, kKey);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->HasKey("CurrentMoney"));
    ASSERT_EQ(log->Count(LogLevel::Error), 1u);
    EXPECT_NE(log->Entries().back().message.find(c.reason), std::string::npos)
        << log->Entries().back().message;
    // The old text is still there, under a name of its own.
    bool keptAside = false;
    // The rfind call with position 0 tests for a prefix. A match also needs the old text
    // unchanged.
    for (const auto& [key, value] : page->entries())
      keptAside |= key.rfind(std::string(kKey) + ".corrupt-", 0) == 0 && value == c.text;
    EXPECT_TRUE(keptAside);
    store->SetInt("CurrentMoney", 5);
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(WebStorageSettingsStore::Open(page, kKey)->GetInt("CurrentMoney"), 5);
  }
}

TEST(WebStorageSettingsStore, ARefusedWriteIsReportedAndTheChangesWaitForTheNextSave) {
  Testing::LogCapture log;
  auto page = std::make_shared<MemoryKeyValueStorage>();
  auto store = WebStorageSettingsStore::Open(page, kKey);
  store->SetInt("CurrentMoney", 125);
  EXPECT_TRUE(page->entries().empty()) << "nothing reaches the page before a save";
  // The refusal applies to one write, so the second Save below can succeed. No value is set in
  // between, so 125 must come from the changes kept after the failure.
  page->FailNextWrite("QuotaExceededError: the quota has been exceeded");
  EXPECT_FALSE(store->Save());
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "Failed to save settings store 'volleyrun.settings': "
                            "QuotaExceededError: the quota has been exceeded. The changes are "
                            "kept for the next save."));
  EXPECT_TRUE(store->Save());
  EXPECT_EQ(WebStorageSettingsStore::Open(page, kKey)->GetInt("CurrentMoney"), 125);
}

}  // namespace
