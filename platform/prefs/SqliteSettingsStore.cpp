// The SQLite settings provider: opening and vetting the file, loading it, saving changes.
#include "platform/prefs/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "platform/app/Log.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;

constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

// Long enough to wait out another process's commit, short enough not to stall a frame
// noticeably when the file really is stuck.
constexpr int kBusyTimeoutMs = 250;

constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
    " WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
constexpr const char* kExpectedColumns =
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value";

struct SqlError {
  int code = SQLITE_OK;
  std::string message;
};

// The file's content is at fault, so moving it aside and starting afresh helps. Every
// other failure (full, read-only, cannot open, I/O, busy) is the environment's: the
// file may be perfectly good and must stay where it is.
bool IsDamage(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  int bytes = sqlite3_column_bytes(statement, column);
  return text ? std::string(text, static_cast<size_t>(bytes)) : std::string();
}

// Runs one statement to completion, handing each row to onRow.
template <class OnRow>
bool Run(sqlite3* db, const char* sql, OnRow&& onRow, SqlError& error) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  while (rc == SQLITE_OK || rc == SQLITE_ROW) {
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) onRow(statement);
    if (rc == SQLITE_DONE) break;
  }
  if (rc != SQLITE_DONE) error = {rc, sqlite3_errmsg(db)};
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE;
}

bool Exec(sqlite3* db, const char* sql, SqlError& error) {
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) error = {rc, sqlite3_errmsg(db)};
  return rc == SQLITE_OK;
}

// Fails with a reason when the file is not a healthy settings database; an empty
// database (a new or zero-length file) passes with `fresh` set.
bool CheckFile(sqlite3* db, bool& fresh, SqlError& error) {
  // The check answers "ok", or problems one per line, spread over one or more rows.
  std::vector<std::string> problems;
  auto collect = [&](sqlite3_stmt* s) {
    std::string text = ColumnText(s, 0);
    for (size_t start = 0; start <= text.size();) {
      size_t end = std::min(text.find('\n', start), text.size());
      std::string line = text.substr(start, end - start);
      if (!line.empty() && line != "ok" && line.rfind("*** in database", 0) != 0)
        problems.push_back(line);
      start = end + 1;
    }
  };
  if (!Run(db, "PRAGMA quick_check", collect, error)) return false;
  if (!problems.empty()) {
    error.code = SQLITE_CORRUPT;
    error.message = "the integrity check found: " + problems[0];
    if (problems.size() > 1)
      error.message += " (and " + std::to_string(problems.size() - 1) + " more problems)";
    return false;
  }

  int64_t objects = 0;
  int64_t version = 0;
  std::string columns;
  auto count = [&](sqlite3_stmt* s) { objects = sqlite3_column_int64(s, 0); };
  auto readVersion = [&](sqlite3_stmt* s) { version = sqlite3_column_int64(s, 0); };
  auto describe = [&](sqlite3_stmt* s) {
    // table_info rows: cid, name, type, notnull, dflt_value, pk.
    if (!columns.empty()) columns += ", ";
    columns += ColumnText(s, 1);
    if (std::string type = ColumnText(s, 2); !type.empty()) columns += " " + type;
    if (sqlite3_column_int(s, 5) != 0) columns += " PRIMARY KEY";
    if (sqlite3_column_int(s, 3) != 0) columns += " NOT NULL";
  };
  if (!Run(db, "SELECT count(*) FROM sqlite_schema", count, error) ||
      !Run(db, "PRAGMA user_version", readVersion, error) ||
      !Run(db, "PRAGMA table_info(settings)", describe, error))
    return false;

  fresh = objects == 0 && version == 0;
  if (fresh) return true;
  error.code = SQLITE_CORRUPT;  // another layout: as unusable here as a damaged file
  if (columns.empty()) {
    error.message = "it has no 'settings' table";
  } else if (columns != kExpectedColumns) {
    error.message = "its 'settings' table has the columns (" + columns + "), expected (" +
                    kExpectedColumns + ")";
  } else if (version != SqliteSettingsStore::kSchemaVersion) {
    error.message = "its schema version is " + std::to_string(version) + ", expected " +
                    std::to_string(SqliteSettingsStore::kSchemaVersion);
  } else {
    return true;
  }
  return false;
}

// Why a stored row cannot become a value, or empty when it can; fills `value`.
std::string DecodeRow(sqlite3_stmt* s, SettingValue& value) {
  if (sqlite3_column_type(s, 0) != SQLITE_TEXT) return "its key is not text";
  if (sqlite3_column_type(s, 1) != SQLITE_INTEGER) return "its type is not a number";
  int64_t type = sqlite3_column_int64(s, 1);
  int valueType = sqlite3_column_type(s, 2);
  switch (type) {
    case kTypeInt: {
      int64_t number = sqlite3_column_int64(s, 2);
      if (valueType != SQLITE_INTEGER || number < std::numeric_limits<int32_t>::min() ||
          number > std::numeric_limits<int32_t>::max())
        return "its value is not a 32-bit integer";
      value = static_cast<int32_t>(number);
      return {};
    }
    case kTypeFloat:
      if (valueType == SQLITE_NULL) {
        value = std::numeric_limits<float>::quiet_NaN();
      } else if (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER) {
        // An integer is what a hand edit such as "SET value = 3" leaves behind.
        value = static_cast<float>(sqlite3_column_double(s, 2));
      } else {
        return "its value is not a real number";
      }
      return {};
    case kTypeString:
      if (valueType != SQLITE_TEXT) return "its value is not text";
      value = ColumnText(s, 2);
      return {};
    default:
      return "its type " + std::to_string(type) + " is unknown";
  }
}

// Fills `values` from the table; a row that cannot become a value costs only itself
// and stays in the file until its key is written.
bool LoadRows(sqlite3* db, const std::string& path, SettingsValues& values, SqlError& error) {
  auto load = [&](sqlite3_stmt* s) {
    SettingValue value;
    std::string problem = DecodeRow(s, value);
    std::string key = ColumnText(s, 0);
    if (problem.empty()) {
      values.Set(key, std::move(value));
    } else {
      Log::Error("Failed to load setting '" + key + "' from '" + path + "': " + problem +
                 ". The setting is ignored.");
    }
  };
  if (!Run(db, "SELECT key, type, value FROM settings", load, error)) return false;
  values.ClearChanged();
  return true;
}

bool PrepareForWriting(sqlite3* db, const std::string& path, bool createSchema, SqlError& error) {
  std::string mode;
  if (!Run(
          db, "PRAGMA journal_mode = WAL", [&](sqlite3_stmt* s) { mode = ColumnText(s, 0); },
          error) ||
      !Exec(db, "PRAGMA synchronous = FULL", error))
    return false;
  if (mode != "wal") {
    Log::Warning("Failed to switch settings store '" + path + "' to WAL mode: it stays in '" +
                 mode + "' mode, where saves are slower but still safe.");
  }
  if (createSchema && !Exec(db, kCreateSchema, error)) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  return true;
}

bool Prepare(sqlite3* db, const char* sql, sqlite3_stmt** statement, SqlError& error) {
  int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
  if (rc != SQLITE_OK) error = {rc, sqlite3_errmsg(db)};
  return rc == SQLITE_OK;
}

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  size_t length = std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return std::string(text, length);
}

constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// Renames the file and its companions to a name no earlier move used; the companions
// go too so that a fresh file never replays another file's WAL. Fills `movedTo`, or
// `error` naming what could not be moved.
bool MoveAside(const std::string& path, std::string& movedTo, std::string& error) {
  std::string base = path + ".corrupt-" + UtcStamp();
  movedTo = base;
  for (int n = 2; Exists(movedTo) || Exists(movedTo + "-wal") || Exists(movedTo + "-shm"); ++n)
    movedTo = base + "-" + std::to_string(n);

  std::error_code ec;
  fs::rename(path, movedTo, ec);
  if (ec) {
    error = "renaming it to '" + movedTo + "' failed: " + ec.message();
    return false;
  }
  for (const char* suffix : kCompanionSuffixes) {
    std::string companion = path + suffix;
    if (!Exists(companion)) continue;
    fs::rename(companion, movedTo + suffix, ec);
    if (ec) {
      error = "the file was moved to '" + movedTo + "', but renaming '" + companion + "' to '" +
              movedTo + suffix + "' failed: " + ec.message();
      return false;
    }
  }
  return true;
}

void LogOpenFailure(const std::string& path, const std::string& reason) {
  Log::Error("Failed to open settings store '" + path + "': " + reason + ".");
}

// "file:" URI text of a path, for the query parameters only URIs take.
std::string FileUri(const std::string& path) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri;
}

}  // namespace

SqliteSettingsStore::~SqliteSettingsStore() {
  CloseFile();
  if (lockFd_ >= 0) ::close(lockFd_);
}

void SqliteSettingsStore::CloseFile() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(deleteKey_);
  sqlite3_finalize(deleteAll_);
  upsert_ = deleteKey_ = deleteAll_ = nullptr;
  sqlite3_close(db_);
  db_ = nullptr;
}

SqliteSettingsStore::LockResult SqliteSettingsStore::Lock(std::string& reason) {
  if (lockFd_ >= 0) return LockResult::kHeld;
  const std::string lockPath = path_ + ".lock";
  int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);  // a read-only folder
  if (fd < 0) {
    reason = "creating its lock file '" + lockPath + "' failed: " + std::strerror(errno);
    return LockResult::kFailed;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return LockResult::kInUse;
    reason = "locking '" + lockPath + "' failed: " + std::strerror(error);
    return LockResult::kFailed;
  }
  lockFd_ = fd;
  return LockResult::kHeld;
}

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const std::string& path,
                                                               OpenFailure* failure) {
  auto fail = [&](OpenFailure why) {
    if (failure) *failure = why;
    return nullptr;
  };
  if (failure) *failure = OpenFailure::kNone;
  if (path.empty()) {
    LogOpenFailure(path, "the path is empty");
    return fail(OpenFailure::kUnusablePath);
  }
  std::error_code ec;
  fs::path file(path);
  if (file.has_parent_path()) {
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
      LogOpenFailure(path, "creating the directory '" + file.parent_path().string() +
                               "' failed: " + ec.message());
      return fail(OpenFailure::kUnusablePath);
    }
  }
  fs::file_status status = fs::status(file, ec);
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    LogOpenFailure(path, fs::is_directory(status) ? "the path is a directory, not a file"
                                                  : "the path is not a regular file");
    return fail(OpenFailure::kUnusablePath);
  }

  std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(path));
  std::string reason;
  LockResult lock = store->Lock(reason);
  if (lock == LockResult::kInUse) {
    LogOpenFailure(path, "another copy of the game is using it (it holds '" + path + ".lock')");
    return fail(OpenFailure::kInUse);
  }
  bool fresh = false, damaged = false;
  if (lock == LockResult::kHeld && store->Attach(store->values_, fresh, reason, damaged))
    return store;

  if (damaged && Exists(path)) {
    std::string movedTo;
    std::string moveError;
    if (!MoveAside(path, movedTo, moveError)) {
      LogOpenFailure(path, reason + ". Moving it aside failed: " + moveError +
                               "; the game runs on with fresh settings in memory and saves "
                               "nothing");
      store->knowsFile_ = false;
      store->givenUp_ = true;
      return store;
    }
    Log::Error("Failed to open settings store '" + path + "': " + reason +
               ". The file was moved to '" + movedTo + "' and a fresh store is used.");
    store->values_.Clear();
    std::string freshReason;
    if (store->Attach(store->values_, fresh, freshReason, damaged)) return store;
    Log::Warning("Failed to create settings store '" + path + "': " + freshReason +
                 ". The game runs on with its settings in memory; each save tries again.");
    return store;
  }

  // The environment's fault: the file stays exactly as it is.
  store->LoadReadOnly();
  Log::Warning("Failed to open settings store '" + path + "' for writing: " + reason + ". " +
               (store->knowsFile_ ? "The game runs on with its settings in memory"
                                  : "Its settings could not be read either; the game runs on "
                                    "with fresh settings in memory") +
               ", the file is left untouched, and each save tries to write to it again.");
  return store;
}

void SqliteSettingsStore::LoadReadOnly() {
  values_.Clear();
  std::error_code ec;
  if (!Exists(path_) || fs::file_size(path_, ec) == 0) {
    knowsFile_ = true;  // nothing there to lose
    return;
  }
  // Read-only first, which sees the -wal; immutable when even that needs a write.
  const std::string uris[] = {FileUri(path_) + "?mode=ro", FileUri(path_) + "?immutable=1"};
  knowsFile_ = false;
  for (const std::string& uri : uris) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    SqlError error;
    bool fresh = false;
    SettingsValues loaded;
    if (rc == SQLITE_OK && CheckFile(db, fresh, error) &&
        (fresh || LoadRows(db, path_, loaded, error))) {
      values_ = std::move(loaded);
      knowsFile_ = true;
    }
    sqlite3_close(db);
    if (knowsFile_) return;
  }
}

bool SqliteSettingsStore::Reattach() {
  if (givenUp_) return false;
  std::string reason;
  if (Lock(reason) != LockResult::kHeld) return false;
  SettingsValues onFile;
  bool fresh = false, damaged = false;
  if (!Attach(onFile, fresh, reason, damaged)) return false;
  if (!knowsFile_ && !fresh && onFile.Size() > 0) {
    // Writing this run's table over settings it never saw would lose them.
    CloseFile();
    givenUp_ = true;
    Log::Warning("Settings store '" + path_ +
                 "' can be written again, but it holds settings this run could not read at "
                 "the start; it is left as it is and this run's settings are not saved.");
    return false;
  }
  Log::Info("Settings store '" + path_ + "' can be written again; this run's settings are saved.");
  return true;
}

bool SqliteSettingsStore::Attach(SettingsValues& loaded, bool& fresh, std::string& reason,
                                 bool& damaged) {
  damaged = false;
  int rc = sqlite3_open_v2(path_.c_str(), &db_,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) {
    reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    CloseFile();
    return false;
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // A file that is rejected keeps its bytes: closing must not fold its WAL into it.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  SqlError error;
  SettingsValues rows;
  bool ok = CheckFile(db_, fresh, error) && (fresh || LoadRows(db_, path_, rows, error));
  if (ok) {
    // Past this point the file is known good; a failure is the environment's.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    ok = PrepareForWriting(db_, path_, fresh, error) &&
         Prepare(db_,
                 "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) ON CONFLICT (key)"
                 " DO UPDATE SET type = excluded.type, value = excluded.value",
                 &upsert_, error) &&
         Prepare(db_, "DELETE FROM settings WHERE key = ?1", &deleteKey_, error) &&
         Prepare(db_, "DELETE FROM settings", &deleteAll_, error);
    if (!ok) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  } else {
    damaged = IsDamage(error.code);
  }
  if (!ok) {
    reason = error.message;
    CloseFile();
    return false;
  }
  loaded = std::move(rows);
  return true;
}

void SqliteSettingsStore::DeleteKey(std::string_view key) {
  // Recorded even when absent in memory: the file may hold a row that failed to load.
  values_.Erase(key);
  if (!clearAll_ && deleted_.find(key) == deleted_.end()) deleted_.emplace(key);
}

void SqliteSettingsStore::DeleteAll() {
  values_.Clear();
  deleted_.clear();
  clearAll_ = true;
}

void SqliteSettingsStore::StepDone(size_t& statementsDone) {
  ++statementsDone;
  if (saveStepHook_) saveStepHook_(statementsDone);
}

bool SqliteSettingsStore::WriteChanges(size_t& statementsDone) {
  auto finish = [&](sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE) return false;
    StepDone(statementsDone);
    return true;
  };
  if (clearAll_ && !finish(deleteAll_)) return false;

  // Key order makes the file's history independent of hash order and keeps SQLite's
  // b-tree walk moving forwards, which pays for the sort on large saves.
  std::vector<const std::string*> deleted;
  deleted.reserve(deleted_.size());
  for (const std::string& key : deleted_) deleted.push_back(&key);
  std::sort(deleted.begin(), deleted.end(),
            [](const std::string* a, const std::string* b) { return *a < *b; });
  for (const std::string* key : deleted) {
    sqlite3_bind_text64(deleteKey_, 1, key->data(), key->size(), SQLITE_STATIC, SQLITE_UTF8);
    if (!finish(deleteKey_)) return false;
  }

  for (const auto& [key, value] : values_.ChangedInKeyOrder()) {
    sqlite3_bind_text64(upsert_, 1, key->data(), key->size(), SQLITE_STATIC, SQLITE_UTF8);
    if (const auto* number = std::get_if<int32_t>(value)) {
      sqlite3_bind_int(upsert_, 2, kTypeInt);
      sqlite3_bind_int(upsert_, 3, *number);
    } else if (const auto* real = std::get_if<float>(value)) {
      sqlite3_bind_int(upsert_, 2, kTypeFloat);
      sqlite3_bind_double(upsert_, 3, static_cast<double>(*real));
    } else {
      const auto& text = std::get<std::string>(*value);
      sqlite3_bind_int(upsert_, 2, kTypeString);
      sqlite3_bind_text64(upsert_, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    if (!finish(upsert_)) return false;
  }
  return true;
}

bool SqliteSettingsStore::Save() {
  if (!clearAll_ && deleted_.empty() && values_.ChangedCount() == 0) return true;
  // The warning at Open() said the store runs in memory; a retry that fails again is
  // not news.
  if (!db_ && !Reattach()) return false;
  SqlError error;
  size_t statementsDone = 0;
  bool committed = Exec(db_, "BEGIN IMMEDIATE", error);
  if (committed && !WriteChanges(statementsDone)) {
    error = {sqlite3_errcode(db_), sqlite3_errmsg(db_)};
    committed = false;
  }
  committed = committed && Exec(db_, "COMMIT", error);
  if (!committed) {
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // Once per run of failures: a full disk would otherwise repeat it at every save.
    if (!saveFailing_)
      Log::Error("Failed to save settings store '" + path_ + "': " + error.message +
                 ". The changes stay in memory and the next save retries them.");
    saveFailing_ = true;
    return false;
  }
  if (saveFailing_) Log::Info("Settings store '" + path_ + "' saved again.");
  saveFailing_ = false;
  values_.ClearChanged();
  deleted_.clear();
  clearAll_ = false;
  return true;
}

}  // namespace Platform
