// The settings store the game ships with: a SQLite file in WAL mode under a memory cache.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/prefs/CachedSettingsStore.h"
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
//
// One store, one writer: Open() takes an exclusive lock on "<path>.lock" (flock) and
// holds it while the store lives; a second store on the same file, in this process or
// another, is refused. The lock file is left in place when the store closes.
//
// Damage and environment faults are told apart. Only a file whose content is at fault
// (SQLite reports it corrupt or not a database, the integrity check fails, or it holds
// another layout) is moved aside. When the file is fine but cannot be written (a full
// disk, a read-only file or folder, an I/O error, no lock file), it is left untouched:
// the store reads what it can from it, runs on in memory, says so in one warning, and
// every Save() tries to attach to the file again and write what changed.
class SqliteSettingsStore final : public CachedSettingsStore {
 public:
  static constexpr int kSchemaVersion = 1;

  enum class OpenFailure { kNone, kUnusablePath, kInUse };

  // Creates missing parent directories. A damaged file is renamed to
  // "<path>.corrupt-<UTC time>" with its -wal and -shm files, the error is logged, and
  // a fresh store is created in its place. Null, with the error logged and the reason in
  // `failure`, only when the path cannot hold a store at all (empty, a directory in the
  // way) or another store holds the file's lock.
  static std::unique_ptr<SqliteSettingsStore> Open(const std::string& path,
                                                   OpenFailure* failure = nullptr);

  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  const std::string& Path() const { return path_; }

  // True while the store runs in memory because the file could not be written.
  bool Detached() const { return db_ == nullptr; }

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
  enum class LockResult { kHeld, kInUse, kFailed };

  explicit SqliteSettingsStore(std::string path) : path_(std::move(path)) {}
  LockResult Lock(std::string& reason);
  // Opens, vets and loads the file into `loaded`, and readies it for writing; false with
  // the reason, and `damaged` when the file's content is at fault.
  bool Attach(SettingsValues& loaded, bool& fresh, std::string& reason, bool& damaged);
  void CloseFile();
  // After a failed Attach at Open(): what the file holds, read without writing.
  void LoadReadOnly();
  // Detached: tries to attach again before a save; false while it cannot.
  bool Reattach();
  bool WriteChanges(size_t& statementsDone);
  void StepDone(size_t& statementsDone);

  std::string path_;
  int lockFd_ = -1;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* deleteKey_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  // Keys deleted since the last successful save. Save() deletes before it writes, so a
  // key deleted and then written again ends up written.
  std::unordered_set<std::string, SettingsValues::KeyHash, std::equal_to<>> deleted_;
  // DeleteAll() since the last successful save: the table is emptied first.
  bool clearAll_ = false;
  // Detached: the table in memory started from what the file held (or the file was
  // empty), so writing the changes over it loses nothing. Without it a reattached save
  // leaves the file as it is.
  bool knowsFile_ = true;
  // The file holds settings this run never saw; it is not written again in this run.
  bool givenUp_ = false;
  // The last save failed; the next failure is not logged again.
  bool saveFailing_ = false;
  std::function<void(size_t)> saveStepHook_;
};

}  // namespace Platform
