// What every settings provider promises, run against each provider alike.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/MemorySettingsStore.h"
#include "platform/prefs/WebStorageSettingsStore.h"
#if VR_HAS_SQLITE
#include "platform/prefs/SqliteSettingsStore.h"
#endif
#include "tests/prefs/PrefsTestSupport.h"
#include "tests/support/LogCapture.h"

using Platform::LogLevel;
using Platform::SettingsStore;
using Platform::SettingValue;
using namespace PrefsTest;

namespace {

struct Provider {
  const char* name;
  // A file provider keeps what was saved across reopening; the memory one has no file.
  bool persists;
  std::unique_ptr<SettingsStore> (*open)(const std::string& path);
};

void PrintTo(const Provider& c, std::ostream* out) {
  *out << c.name;
}

const Provider kProviders[] = {
    {"Memory", false,
     [](const std::string&) -> std::unique_ptr<SettingsStore> {
       return std::make_unique<Platform::MemorySettingsStore>();
     }},
#if VR_HAS_SQLITE
    {"Sqlite", true,
     [](const std::string& path) -> std::unique_ptr<SettingsStore> {
       return Platform::SqliteSettingsStore::Open(path);
     }},
#endif
    // One stand-in page storage per path, so that reopening finds what was saved.
    {"WebStorage", true,
     [](const std::string& path) -> std::unique_ptr<SettingsStore> {
       static std::map<std::string, std::shared_ptr<Platform::MemoryKeyValueStorage>> pages;
       auto& page = pages[path];
       if (!page) page = std::make_shared<Platform::MemoryKeyValueStorage>();
       return Platform::WebStorageSettingsStore::Open(page, "volleyrun.settings");
     }},
};

struct Entry {
  std::string key;
  SettingValue value;
};

// Values at the edges of each type, and keys and texts that a careless binding,
// a C-string conversion or a lossy number format would damage.
const std::vector<Entry>& TypedValues() {
  static const std::vector<Entry> entries = {
      {"int.zero", int32_t{0}},
      {"int.negative", int32_t{-1}},
      {"int.min", std::numeric_limits<int32_t>::min()},
      {"int.max", std::numeric_limits<int32_t>::max()},
      {"float.zero", 0.0f},
      {"float.negative-zero", -0.0f},
      {"float.fraction", -3.25e-7f},
      {"float.not-a-double", 0.1f},
      {"float.max", FLT_MAX},
      {"float.denormal", std::numeric_limits<float>::denorm_min()},
      {"float.infinity", std::numeric_limits<float>::infinity()},
      {"float.minus-infinity", -std::numeric_limits<float>::infinity()},
      {"float.nan", std::numeric_limits<float>::quiet_NaN()},
      {"string.empty", std::string()},
      {"string.utf8", std::string("h\xC3\xA9llo w\xC3\xB6rld \xE2\x9C\x93")},
      {"string.sql", std::string("it's \"quoted\"; DROP TABLE settings; --")},
      {"string.nul", std::string("before\0after", 12)},
      {"string.number", std::string("12")},
      {"string.long", std::string(100000, 'x')},
      {"", std::string("the empty key")},
      {std::string("key\0with nul", 12), int32_t{7}},
      {"\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87", 1.5f},
      {std::string(1000, 'k'), std::string("long key")},
  };
  return entries;
}

// A value of another type than the entry's, so that writing the entry retypes the key.
SettingValue OtherType(const SettingValue& value) {
  if (std::holds_alternative<std::string>(value)) return int32_t{99};
  return std::string("old");
}

class SettingsStoreContract : public ::testing::TestWithParam<Provider> {
 protected:
  void SetUp() override {
    store_ = GetParam().open(path_);
    ASSERT_TRUE(store_);
  }

  // Runs `check` on the live store and, for a file provider, again after Save() and
  // reopening: what holds in memory must hold after the trip through the file.
  void CheckLiveAndReopened(const std::function<void(const SettingsStore&)>& check) {
    {
      SCOPED_TRACE("live");
      check(*store_);
    }
    if (!GetParam().persists) return;
    ASSERT_TRUE(store_->Save());
    store_.reset();
    store_ = GetParam().open(path_);
    ASSERT_TRUE(store_);
    SCOPED_TRACE("reopened");
    check(*store_);
    EXPECT_EQ(log_->Count(LogLevel::Error), 0u);
  }

  Testing::LogCapture log_;
  ScratchDir dir_;
  std::string path_ = dir_.File("settings.sqlite");
  std::unique_ptr<SettingsStore> store_;
};

TEST_P(SettingsStoreContract, ValuesReadBackExactlyAndOnlyAsTheirOwnType) {
  for (const auto& e : TypedValues()) Write(*store_, e.key, OtherType(e.value));
  CheckLiveAndReopened([](const SettingsStore& store) {
    for (const auto& e : TypedValues()) EXPECT_TRUE(Holds(store, e.key, OtherType(e.value)));
  });

  for (const auto& e : TypedValues()) Write(*store_, e.key, e.value);
  CheckLiveAndReopened([](const SettingsStore& store) {
    for (const auto& e : TypedValues()) EXPECT_TRUE(Holds(store, e.key, e.value));
  });
}

TEST_P(SettingsStoreContract, MissingKeysGiveTheDefaults) {
  store_->SetInt("present", 5);
  CheckLiveAndReopened([](const SettingsStore& store) {
    EXPECT_TRUE(Lacks(store, "absent"));
    EXPECT_TRUE(Lacks(store, "Present"));  // keys are case-sensitive
    EXPECT_TRUE(Lacks(store, "present "));
    EXPECT_EQ(store.GetInt("absent"), 0);
    EXPECT_EQ(store.GetFloat("absent"), 0.0f);
    EXPECT_EQ(store.GetString("absent"), "");
  });
}

TEST_P(SettingsStoreContract, DeleteKeyRemovesOneKeyAndDeleteAllRemovesEvery) {
  store_->SetInt("a", 1);
  store_->SetFloat("b", 2.5f);
  store_->SetString("c", "three");
  CheckLiveAndReopened([](const SettingsStore& store) { EXPECT_TRUE(Holds(store, "b", 2.5f)); });

  store_->DeleteKey("b");
  store_->DeleteKey("never-set");
  store_->DeleteKey("c");
  store_->SetString("c", "again");  // deleted, then written before the next save
  CheckLiveAndReopened([](const SettingsStore& store) {
    EXPECT_TRUE(Holds(store, "a", int32_t{1}));
    EXPECT_TRUE(Lacks(store, "b"));
    EXPECT_TRUE(Lacks(store, "never-set"));
    EXPECT_TRUE(Holds(store, "c", std::string("again")));
  });

  store_->SetInt("b", 4);
  store_->DeleteAll();
  store_->SetInt("after", 9);
  CheckLiveAndReopened([](const SettingsStore& store) {
    for (const char* key : {"a", "b", "c"}) EXPECT_TRUE(Lacks(store, key));
    EXPECT_TRUE(Holds(store, "after", int32_t{9}));
  });
}

INSTANTIATE_TEST_SUITE_P(Providers, SettingsStoreContract, ::testing::ValuesIn(kProviders),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
