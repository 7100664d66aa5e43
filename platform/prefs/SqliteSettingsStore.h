// The settings store the game ships with: a SQLite file in WAL mode under a memory cache.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/prefs/SettingsStore.h"
#include "platform/prefs/SettingsValues.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Platform {

// The file holds one table, and PRAGMA user_version names its layout (1):
//
//   CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)
//     WITHOUT ROWID
//
// type 0 is an int (value INTEGER in int32 range), 1 a float (value REAL; NULL stands
// for NaN, which SQLite cannot store, and an INTEGER left by a hand edit reads as that
// number), 2 a string (value TEXT, UTF-8). The value column has no declared type so
// that SQLite keeps each value exactly as bound. A row that fits none of these is
// logged and skipped at Open(); it stays in the file until its key is written again.
//
// All keys are loaded at Open(); reads and writes then touch only memory. Save() writes
// the keys changed since the last successful save in one transaction, with
// synchronous=FULL, so a committed save survives a killed process and a power cut,
// and a process killed part-way leaves a transaction SQLite discards on the next open.
class SqliteSettingsStore final : public SettingsStore {
 public:
  static constexpr int kSchemaVersion = 1;

  // Creates missing parent directories. A file that cannot be read as a settings store
  // (not a database, damaged, another layout) is renamed to
  // "<path>.corrupt-<UTC time>" with its -wal and -shm files, the error is logged, and
  // a fresh store is created in its place. Null, with the error logged, only when no
  // store can be made at the path at all (e.g. a directory is in the way, the
  // directory or file is not writable, or the file is locked by another process).
  static std::unique_ptr<SqliteSettingsStore> Open(const std::string& path);

  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  const std::string& Path() const { return path_; }

  bool HasKey(std::string_view key) const override { return values_.Contains(key); }

  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override;
  float GetFloat(std::string_view key, float defaultValue = 0) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;

  void SetInt(std::string_view key, int32_t value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;

  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  bool Save() override;

  // Runs inside Save() after each statement of its transaction, with the number of
  // statements done so far; lets a test stop the process part-way through a save. It
  // must not touch the store.
  void SetSaveStepHookForTests(std::function<void(size_t statementsDone)> hook) {
    saveStepHook_ = std::move(hook);
  }

 private:
  struct Attempt;

  SqliteSettingsStore(std::string path, sqlite3* db);
  static Attempt TryOpen(const std::string& path);
  bool WriteChanges(size_t& statementsDone);
  void StepDone(size_t& statementsDone);

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* deleteKey_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  // Its changed entries are the writes since the last successful save.
  SettingsValues values_;
  // Keys deleted since the last successful save. Save() deletes before it writes, so a
  // key deleted and then written again ends up written.
  std::unordered_set<std::string, SettingsValues::KeyHash, std::equal_to<>> deleted_;
  // DeleteAll() since the last successful save: the table is emptied first.
  bool clearAll_ = false;
  std::function<void(size_t)> saveStepHook_;
};

}  // namespace Platform
