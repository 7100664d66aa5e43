// The web settings store's own cases: a damaged or foreign stored text is kept aside and
// reported, a refused write keeps the changes, and only a Save() reaches the page storage.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>

#include "platform/prefs/WebStorageSettingsStore.h"
#include "tests/support/LogCapture.h"

using Platform::LogLevel;
using Platform::MemoryKeyValueStorage;
using Platform::WebStorageSettingsStore;

namespace {

// The entry in the page storage that holds the whole store as one JSON text. Copies kept aside use
// this name followed by ".corrupt-" and more.
constexpr const char* kKey = "volleyrun.settings";

TEST(WebStorageSettingsStore, UnreadableStoredTextIsKeptAsideAndTheStoreStartsFresh) {
  struct Case {
    const char* name;
    const char* text;
    const char* reason;
  };
  // Three stages of reading can fail: the first text is cut off inside a string, the second is
  // valid JSON of the wrong shape, and the third has the right shape but version 7.
  const Case cases[] = {
      {"not JSON", "{\"version\": 1, \"val", "it is not valid JSON"},
      {"another layout", "[1, 2, 3]", "expected {\"version\": 1, \"values\": {...}}"},
      {"another version", "{\"version\": 7, \"values\": {}}",
       "it was written in format 7, this build reads 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Testing::LogCapture log;
    // The storage is shared and outlives the stores opened on it, as the page's storage outlives
    // one run of the game.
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
    // rfind with position 0 matches only at the start, so this is a prefix test. The value must
    // equal the old text exactly, since the copy is there to be recovered by hand.
    for (const auto& [key, value] : page->entries())
      keptAside |= key.rfind(std::string(kKey) + ".corrupt-", 0) == 0 && value == c.text;
    EXPECT_TRUE(keptAside);
    store->SetInt("CurrentMoney", 5);
    EXPECT_TRUE(store->Save());
    // A second store may open while the first is alive, so this reads what Save wrote to the page.
    EXPECT_EQ(WebStorageSettingsStore::Open(page, kKey)->GetInt("CurrentMoney"), 5);
  }
}

TEST(WebStorageSettingsStore, AnUnreadableEntryCostsOnlyItselfAndTheTextIsKeptAside) {
  struct Bad {
    const char* key;
    const char* value;
    const char* reason;
  };
  // The integers lie just outside the range: 2147483648 is 2^31 and -2147483649 is one below
  // -2^31. 18446744073709551615 is 2^64 - 1, which would wrap to -1 as a signed 64-bit number and
  // then pass a 32-bit range check.
  const Bad bad[] = {
      {"bulletIndex", R"({"i": "x"})", R"("i" is not a 32-bit integer)"},
      {"past64", R"({"i": 18446744073709551615})", R"("i" is not a 32-bit integer)"},
      {"past32", R"({"i": 2147483648})", R"("i" is not a 32-bit integer)"},
      {"below32", R"({"i": -2147483649})", R"("i" is not a 32-bit integer)"},
      {"fraction", R"({"i": 1.5})", R"("i" is not a 32-bit integer)"},
      {"word", R"({"f": "lots"})", R"("f" is neither a number nor NaN or an infinity)"},
      {"empty", R"({})", R"(expected an object with one of "i", "f" or "s")"},
  };
  // The good entries include both ends of the 32-bit range, so a check that is too strict by one
  // fails here.
  std::string text = R"({"version": 1, "values": {"CurrentMoney": {"i": 2147483647}, )"
                     R"("LevelIndex": {"i": -2147483648}, "name": {"s": "kept"})";
  for (const Bad& b : bad) text += std::string(", \"") + b.key + "\": " + b.value;
  // Closes the values object and the outer one, which the pieces above leave open.
  text += "}}";
  Testing::LogCapture log;
  auto page = std::make_shared<MemoryKeyValueStorage>();
  std::string error;
  page->Set(kKey, text, error);
  auto store = WebStorageSettingsStore::Open(page, kKey);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("CurrentMoney"), 2147483647);
  EXPECT_EQ(store->GetInt("LevelIndex"), -2147483648);
  EXPECT_EQ(store->GetString("name"), "kept");
  for (const Bad& b : bad) {
    EXPECT_FALSE(store->HasKey(b.key)) << b.key;
    EXPECT_TRUE(log->Contains(LogLevel::Error, std::string("Failed to load setting '") + b.key +
                                                   "' from '" + kKey + "': " + b.reason +
                                                   ". The setting is ignored."))
        << b.key;
  }
  EXPECT_EQ(log->Count(LogLevel::Error), std::size(bad));
  // Counted rather than just found: seven bad entries in one text must give one copy, not seven.
  size_t keptAside = 0;
  for (const auto& [key, value] : page->entries())
    keptAside += key.rfind(std::string(kKey) + ".corrupt-", 0) == 0 && value == text;
  EXPECT_EQ(keptAside, 1u);
  // Nothing is written back until a save, and a save keeps the good entries.
  EXPECT_EQ(page->entries().at(kKey), text);
  store->SetInt("CurrentMoney", 7);
  ASSERT_TRUE(store->Save());
  // The text on the page is now the rewritten one. "name" was not touched after loading, so it
  // shows that a save writes the loaded entries along with the changed one.
  auto reopened = WebStorageSettingsStore::Open(page, kKey);
  EXPECT_EQ(reopened->GetInt("CurrentMoney"), 7);
  EXPECT_EQ(reopened->GetString("name"), "kept");
}

TEST(WebStorageSettingsStore, ARefusedWriteIsReportedAndTheChangesWaitForTheNextSave) {
  Testing::LogCapture log;
  auto page = std::make_shared<MemoryKeyValueStorage>();
  auto store = WebStorageSettingsStore::Open(page, kKey);
  store->SetInt("CurrentMoney", 125);
  EXPECT_TRUE(page->entries().empty()) << "nothing reaches the page before a save";
  // The refusal applies to a single write, so the second Save below succeeds without further
  // setup.
  page->FailNextWrite("QuotaExceededError: the quota has been exceeded");
  EXPECT_FALSE(store->Save());
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "Failed to save settings store 'volleyrun.settings': "
                            "QuotaExceededError: the quota has been exceeded. The changes are "
                            "kept for the next save."));
  // No value is set between the two saves, so 125 can only come from the changes kept after the
  // refusal.
  EXPECT_TRUE(store->Save());
  EXPECT_EQ(WebStorageSettingsStore::Open(page, kKey)->GetInt("CurrentMoney"), 125);
}

}  // namespace
