// Helpers the settings store tests share: scratch folders, raw file access, comparisons.
#pragma once

#include <gtest/gtest.h>
#if VR_HAS_SQLITE
#include <sqlite3.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/prefs/SettingsStore.h"
#include "platform/prefs/SettingsValues.h"

namespace PrefsTest {

namespace fs = std::filesystem;

// A folder of its own for one test under the test temp dir, removed afterwards. The
// process id keeps concurrent runs of the same test apart.
class ScratchDir {
 public:
  ScratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    path_ =
        fs::path(::testing::TempDir()) / ("vr-prefs-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const fs::path& path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

  // Names of the entries directly inside, sorted.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  fs::path path_;
};

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on a file directly, bypassing the store, to build or inspect files.
#if VR_HAS_SQLITE
inline void ExecRaw(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK) << path;
  char* message = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
  std::string error = message ? message : "";
  sqlite3_free(message);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << error << " in: " << sql;
}

// The rows a query yields, each column as text ("NULL" for null), joined by '|'.
inline std::vector<std::string> QueryRaw(const std::string& path, const std::string& sql) {
  std::vector<std::string> rows;
  sqlite3* db = nullptr;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
      sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
    while (sqlite3_step(statement) == SQLITE_ROW) {
      std::string row;
      for (int i = 0; i < sqlite3_column_count(statement); ++i) {
        if (i) row += "|";
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
        row += text ? text : "NULL";
      }
      rows.push_back(row);
    }
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

#endif

inline bool SameFloat(float a, float b) {
  return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

// Defaults no test value uses, so a read that falls back to them is recognisable.
constexpr int32_t kIntDefault = -424242;
constexpr float kFloatDefault = 0.125f;
constexpr const char* kStringDefault = "<default>";

// The key holds exactly `value`: HasKey, the read of its own type gives it back
// bit for bit, and the reads of the other two types give their defaults.
inline ::testing::AssertionResult Holds(const Platform::SettingsStore& store,
                                        const std::string& key,
                                        const Platform::SettingValue& value) {
  if (!store.HasKey(key)) return ::testing::AssertionFailure() << "'" << key << "' is missing";
  int32_t i = store.GetInt(key, kIntDefault);
  float f = store.GetFloat(key, kFloatDefault);
  std::string s = store.GetString(key, kStringDefault);
  int32_t wantI = kIntDefault;
  float wantF = kFloatDefault;
  std::string wantS = kStringDefault;
  if (auto* v = std::get_if<int32_t>(&value)) wantI = *v;
  if (auto* v = std::get_if<float>(&value)) wantF = *v;
  if (auto* v = std::get_if<std::string>(&value)) wantS = *v;
  if (i != wantI || !SameFloat(f, wantF) || s != wantS) {
    return ::testing::AssertionFailure()
           << "'" << key << "' reads int " << i << ", float " << f << ", string \"" << s
           << "\"; expected int " << wantI << ", float " << wantF << ", string \"" << wantS << "\"";
  }
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult Lacks(const Platform::SettingsStore& store,
                                        const std::string& key) {
  if (store.HasKey(key) || store.GetInt(key, kIntDefault) != kIntDefault ||
      !SameFloat(store.GetFloat(key, kFloatDefault), kFloatDefault) ||
      store.GetString(key, kStringDefault) != kStringDefault)
    return ::testing::AssertionFailure() << "'" << key << "' is present";
  return ::testing::AssertionSuccess();
}

inline void Write(Platform::SettingsStore& store, const std::string& key,
                  const Platform::SettingValue& value) {
  if (auto* v = std::get_if<int32_t>(&value)) store.SetInt(key, *v);
  if (auto* v = std::get_if<float>(&value)) store.SetFloat(key, *v);
  if (auto* v = std::get_if<std::string>(&value)) store.SetString(key, *v);
}

// Both stores agree on every key in `keys`; reports the first few differences only,
// since one fault usually shows on hundreds of keys.
inline std::string Describe(const Platform::SettingsStore& store, const std::string& key) {
  if (!store.HasKey(key)) return "absent";
  std::ostringstream text;
  text << "int " << store.GetInt(key, kIntDefault) << ", float "
       << store.GetFloat(key, kFloatDefault) << ", string \""
       << store.GetString(key, kStringDefault) << "\"";
  return text.str();
}

inline ::testing::AssertionResult SameContents(const Platform::SettingsStore& actual,
                                               const Platform::SettingsStore& expected,
                                               const std::vector<std::string>& keys) {
  size_t differences = 0;
  std::string report;
  for (const auto& key : keys) {
    bool same =
        actual.HasKey(key) == expected.HasKey(key) &&
        actual.GetInt(key, kIntDefault) == expected.GetInt(key, kIntDefault) &&
        SameFloat(actual.GetFloat(key, kFloatDefault), expected.GetFloat(key, kFloatDefault)) &&
        actual.GetString(key, kStringDefault) == expected.GetString(key, kStringDefault);
    if (same) continue;
    if (++differences <= 5)
      report +=
          "\n  '" + key + "': " + Describe(actual, key) + "; expected " + Describe(expected, key);
  }
  if (differences == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << differences << " of " << keys.size() << " keys differ:" << report;
}

}  // namespace PrefsTest
