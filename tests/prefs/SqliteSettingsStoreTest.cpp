// The SQLite provider's own promises: what Save makes durable, the file layout, and how
// damaged files and bad paths are handled.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "platform/prefs/SqliteSettingsStore.h"
#include "tests/prefs/FaultVfs.h"
#include "tests/prefs/PrefsTestSupport.h"
#include "tests/support/LogCapture.h"

using Platform::LogLevel;
using Platform::SqliteSettingsStore;
using namespace PrefsTest;

namespace {

// Gives each test a store in a scratch directory of its own, already open when the body starts.
// The members depend on their order of declaration: the log capture comes first so that it sees
// what Open reports, and the store comes last so that it closes before the directory object goes
// away.
class SqliteStore : public ::testing::Test {
 protected:
  // The old store has to close first. Assigning the result of Open directly would run it while the
  // old store still holds the file, and a second store on one path is refused. Changes not yet
  // saved are dropped here, which is how the tests see what is durable.
  void Reopen() {
    store_.reset();
    store_ = SqliteSettingsStore::Open(path_);
  }

  Testing::LogCapture log_;
  ScratchDir dir_;
  std::string path_ = dir_.File("settings.sqlite");
  std::unique_ptr<SqliteSettingsStore> store_ = SqliteSettingsStore::Open(path_);
};

TEST_F(SqliteStore, ReopeningKeepsTheLastSaveAndDropsLaterWrites) {
  ASSERT_TRUE(store_);
  store_->SetInt("overwritten", 1);
  store_->SetString("deleted", "kept");
  store_->SetFloat("retyped", 2.5f);
  ASSERT_TRUE(store_->Save());

  // Four kinds of unsaved change: a new value, a deletion, a change of type and an added key. The
  // reopened store must show none of them.
  store_->SetInt("overwritten", 2);
  store_->DeleteKey("deleted");
  store_->SetString("retyped", "text");
  store_->SetInt("added", 3);
  Reopen();
  ASSERT_TRUE(store_);
  EXPECT_TRUE(Holds(*store_, "overwritten", int32_t{1}));
  EXPECT_TRUE(Holds(*store_, "deleted", std::string("kept")));
  EXPECT_TRUE(Holds(*store_, "retyped", 2.5f));
  EXPECT_TRUE(Lacks(*store_, "added"));

  // An unsaved DeleteAll is dropped in the same way, so the saved rows survive it.
  store_->DeleteAll();
  Reopen();
  ASSERT_TRUE(store_);
  EXPECT_TRUE(Holds(*store_, "overwritten", int32_t{1}));
  EXPECT_EQ(log_->Count(LogLevel::Error), 0u);
}

TEST_F(SqliteStore, SavesAfterDeleteAllKeepWhatFollows) {
  ASSERT_TRUE(store_);
  store_->SetInt("old", 1);
  ASSERT_TRUE(store_->Save());
  store_->DeleteAll();
  store_->SetInt("first", 2);
  ASSERT_TRUE(store_->Save());
  store_->SetInt("second", 3);
  ASSERT_TRUE(store_->Save());  // must not empty the table a second time
  Reopen();
  ASSERT_TRUE(store_);
  // The missing "old" shows that the clear reached the file, and "first" shows that the later save
  // wrote its own change without repeating that clear.
  EXPECT_TRUE(Lacks(*store_, "old"));
  EXPECT_TRUE(Holds(*store_, "first", int32_t{2}));
  EXPECT_TRUE(Holds(*store_, "second", int32_t{3}));
}

TEST_F(SqliteStore, FileHasTheDocumentedLayoutAndIsCurrentAfterSave) {
  ASSERT_TRUE(store_);
  store_->SetInt("i", -5);
  store_->SetFloat("f", 0.5f);
  store_->SetString("s", "text");
  ASSERT_TRUE(store_->Save());
  // Read through a second connection while the store stays open: Save alone made the
  // values visible in the file.
  EXPECT_EQ(QueryRaw(path_, "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
  // Open expects this schema version; the OtherSchemaVersion case below sets 7 and is turned away.
  EXPECT_EQ(QueryRaw(path_, "PRAGMA user_version"), std::vector<std::string>{"1"});
  // A single row means the table is the only schema object. WITHOUT ROWID stores the rows in the
  // primary key's own tree, so no separate index is listed.
  EXPECT_EQ(QueryRaw(path_, "SELECT sql FROM sqlite_schema"),
            std::vector<std::string>{"CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, "
                                     "type INTEGER NOT NULL, value) WITHOUT ROWID"});
  // Columns come back joined by '|'. The type codes are 0 for an int, 1 for a float and 2 for a
  // string. The value column has no declared type, so SQLite keeps what was bound: -5 reads back
  // as "i|0|integer|-5". Changing a code or a storage class would make existing files unreadable.
  EXPECT_EQ(QueryRaw(path_, "SELECT key, type, typeof(value), value FROM settings ORDER BY key"),
            (std::vector<std::string>{"f|1|real|0.5", "i|0|integer|-5", "s|2|text|text"}));
}

// Makes writes that grow a file past its current size fail, as a full disk would.
class FileSizeLimit {
 public:
  // The default action of SIGXFSZ ends the process. With the signal ignored, a write past the
  // limit returns an error instead, which SQLite can report to the store.
  explicit FileSizeLimit(rlim_t bytes) {
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    // Only the soft limit is lowered. The hard limit stays as it was, so the destructor can raise
    // the soft one again without privileges.
    rlimit limited = previous_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  // The limit is lifted before the signal handler returns. In the other order there would be a
  // moment in which an oversized write could end the process.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  // A copy would restore the process-wide limit a second time, possibly while another instance is
  // still in force.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST_F(SqliteStore, AFailedSaveReportsItAndKeepsTheChangesForTheNextSave) {
  ASSERT_TRUE(store_);
  store_->SetInt("saved", 1);
  ASSERT_TRUE(store_->Save());

  // The value is 1,048,576 bytes, far more than the 4096 bytes of headroom granted below. The
  // deletion travels in the same save, so a partly applied save would show up as a missing "saved"
  // row.
  store_->SetString("big", std::string(1 << 20, 'b'));
  store_->DeleteKey("saved");
  {
    // The -wal file may not exist. The error_code overload then reports that instead of throwing,
    // and the size counts as 0.
    std::error_code ec;
    auto walSize = std::filesystem::file_size(path_ + "-wal", ec);
    // The limit applies to each file separately, so it starts from the larger of the two. A file
    // of 8192 bytes with a log of 12392 gives 12392 + 4096 = 16488: what is already there fits,
    // but the big value does not.
    auto limit = std::max<uintmax_t>(std::filesystem::file_size(path_), ec ? 0 : walSize);
    FileSizeLimit full(static_cast<rlim_t>(limit + 4096));
    EXPECT_FALSE(store_->Save());
    EXPECT_FALSE(store_->Save());  // the same fault again is not logged again
  }
  // Two failed saves leave one message, so a game that saves often does not flood its log while
  // the disk is full.
  auto errors = log_->Messages(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].starts_with("Failed to save settings store '" + path_ + "': "))
      << errors[0];
  EXPECT_TRUE(errors[0].ends_with(". The changes stay in memory and the next save retries them."))
      << errors[0];
  // In memory the store already shows the new state, while the query below still finds the old one
  // in the file.
  EXPECT_TRUE(Holds(*store_, "big", std::string(1 << 20, 'b')));
  EXPECT_TRUE(Lacks(*store_, "saved"));
  EXPECT_EQ(QueryRaw(path_, "SELECT key FROM settings"), std::vector<std::string>{"saved"})
      << "a failed save must leave the file as it was";

  // The limit ended with the block above. Nothing is set again before this save, so what it writes
  // can only be the changes kept from the failed ones.
  ASSERT_TRUE(store_->Save());
  EXPECT_TRUE(log_->Contains(LogLevel::Info, "Settings store '" + path_ + "' saved again."));
  Reopen();
  ASSERT_TRUE(store_);
  EXPECT_TRUE(Holds(*store_, "big", std::string(1 << 20, 'b')));
  EXPECT_TRUE(Lacks(*store_, "saved"));
}

TEST_F(SqliteStore, RowsThatFitNoTypeAreSkippedWithAnErrorAndTheRestLoads) {
  ASSERT_TRUE(store_);
  store_->SetInt("good", 1);
  ASSERT_TRUE(store_->Save());
  // The rows are added behind the store's back, so it is closed first and has to load them when it
  // is opened again.
  store_.reset();
  struct BadRow {
    const char* key;
    const char* typeAndValue;
    const char* reason;
  };
  // Each second field is spliced into the INSERT as type and value. 4294967296 is 2^32, which
  // would turn into 0 if it were cut to 32 bits, so the loader has to check the range. The text
  // 'int' stays text in the INTEGER column because it does not look like a number.
  const BadRow rows[] = {
      {"unknown-type", "7, 1", "its type 7 is unknown"},
      {"int-as-text", "0, 'x'", "its value is not a 32-bit integer"},
      {"int-too-wide", "0, 4294967296", "its value is not a 32-bit integer"},
      {"float-as-text", "1, 'x'", "its value is not a real number"},
      {"string-as-int", "2, 5", "its value is not text"},
      {"type-as-text", "'int', 5", "its type is not a number"},
  };
  for (const auto& row : rows)
    ASSERT_NO_FATAL_FAILURE(ExecRaw(path_, std::string("INSERT INTO settings VALUES ('") + row.key +
                                               "', " + row.typeAndValue + ")"));

  Reopen();
  ASSERT_TRUE(store_);
  EXPECT_TRUE(Holds(*store_, "good", int32_t{1}));
  for (const auto& row : rows) {
    EXPECT_TRUE(Lacks(*store_, row.key));
    EXPECT_TRUE(log_->Contains(LogLevel::Error, std::string("Failed to load setting '") + row.key +
                                                    "' from '" + path_ + "': " + row.reason +
                                                    ". The setting is ignored."))
        << row.key;
  }
  // One error for each bad row and no other. The loop below checks that bad rows do not condemn
  // the whole file: nothing is moved aside.
  EXPECT_EQ(log_->Count(LogLevel::Error), std::size(rows));
  for (const auto& name : dir_.Entries()) EXPECT_EQ(name.find(".corrupt-"), std::string::npos);

  // Writing the key replaces the bad row.
  store_->SetString("unknown-type", "fixed");
  ASSERT_TRUE(store_->Save());
  // The key is the primary key, so the result is one row with the new type, not a second row
  // beside the bad one.
  EXPECT_EQ(QueryRaw(path_, "SELECT type, value FROM settings WHERE key = 'unknown-type'"),
            std::vector<std::string>{"2|fixed"});
}

// None of the three folders exists yet. The second Open shows that the path also works once they
// do.
TEST_F(SqliteStore, OpenCreatesMissingDirectories) {
  std::string nested = dir_.File("a/b/c/settings.sqlite");
  auto store = SqliteSettingsStore::Open(nested);
  ASSERT_TRUE(store);
  store->SetInt("x", 1);
  ASSERT_TRUE(store->Save());
  store.reset();
  store = SqliteSettingsStore::Open(nested);
  ASSERT_TRUE(store);
  EXPECT_TRUE(Holds(*store, "x", int32_t{1}));
}

// One way to damage a store. The name becomes the test's name, and the reason is the part of the
// logged error that follows the path.
struct DamagedFile {
  const char* name;
  // Leaves a damaged store at the path.
  void (*make)(const std::string& path);
  const char* reason;
  // SQLite's wording past `reason` depends on its page layout, which may change.
  bool reasonContinues = false;
};

// GoogleTest finds this overload by argument lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const DamagedFile& c, std::ostream* out) {
  *out << c.name;
}

// Each piece has 24 characters, so the loop stops after 342 of them, at 8208 bytes. The text does
// not begin with the header that marks an SQLite file.
std::string Garbage() {
  std::string bytes;
  while (bytes.size() < 8192) bytes += "this is not a database. ";
  return bytes;
}

// The values alone take 400 * 100 = 40,000 bytes, so the store spans many pages at SQLite's
// default page size and cutting it in half loses real content. A failed ASSERT leaves only this
// function, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
void WriteSavedStore(const std::string& path) {
  auto store = SqliteSettingsStore::Open(path);
  ASSERT_TRUE(store);
  for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'v'));
  ASSERT_TRUE(store->Save());
}

const DamagedFile kDamagedFiles[] = {
    {"Garbage", [](const std::string& path) { WriteBytes(path, Garbage()); },
     "file is not a database"},
    {"GarbageWithCompanions",
     [](const std::string& path) {
       WriteBytes(path, Garbage());
       // Companions left behind would lie beside the fresh store under the very names SQLite uses
       // for its own log and index.
       WriteBytes(path + "-wal", "a write-ahead log of another file");
       WriteBytes(path + "-shm", "its shared memory");
     },
     "file is not a database"},
    {"Truncated",
     [](const std::string& path) {
       ASSERT_NO_FATAL_FAILURE(WriteSavedStore(path));
       // A log left here could still supply the pages that the cut removes, and the case would no
       // longer test a truncated file.
       ASSERT_FALSE(fs::exists(path + "-wal")) << "closing should fold the log into the file";
       fs::resize_file(path, fs::file_size(path) / 2);
     },
     "database disk image is malformed"},
    {"TruncatedWithCommittedLog",
     [](const std::string& path) {
       // A copy of a store taken while it was open: the last save is still only in the
       // -wal, which must travel with the file untouched rather than be folded in.
       std::string source = path + ".source";
       ASSERT_NO_FATAL_FAILURE(WriteSavedStore(source));
       auto store = SqliteSettingsStore::Open(source);
       ASSERT_TRUE(store);
       // This overwrites one saved key, so the newest commit is in the log and the main file still
       // has the older text.
       store->SetInt("key0", 1);
       ASSERT_TRUE(store->Save());
       ASSERT_TRUE(fs::exists(source + "-wal"));
       // Both copies are taken while the source is open, because closing it would fold the log
       // into the file and remove it.
       fs::copy_file(source, path);
       fs::copy_file(source + "-wal", path + "-wal");
       fs::resize_file(path, fs::file_size(path) / 2);
     },
     "database disk image is malformed"},
    {"DamagedFreeList",
     [](const std::string& path) {
       // Pages freed by emptying the store but never read by a load: only the
       // integrity check sees damage there.
       ASSERT_NO_FATAL_FAILURE(WriteSavedStore(path));
       {
         auto store = SqliteSettingsStore::Open(path);
         ASSERT_TRUE(store);
         store->DeleteAll();
         ASSERT_TRUE(store->Save());
       }
       std::string bytes = ReadBytes(path);
       // Reads n bytes as a big-endian number, the byte order of the SQLite header. The bytes 0x10
       // 0x00 give 0x10 << 8 | 0x00 = 4096. The cast keeps bytes of 0x80 and above from being
       // sign-extended.
       auto be = [&](size_t at, size_t n) {
         uint32_t v = 0;
         for (size_t i = 0; i < n; ++i) v = v << 8 | static_cast<uint8_t>(bytes[at + i]);
         return v;
       };
       // In the SQLite file header the page size is at offset 16 and the number of the first
       // free-list trunk page at offset 32.
       uint32_t pageSize = be(16, 2);
       uint32_t freeListTrunk = be(32, 4);
       // 0 would mean that there is no free list, and page 1 holds the header, so overwriting it
       // would test something else.
       ASSERT_GT(freeListTrunk, 1u);
       // Pages are numbered from 1: trunk page 5 with 4096-byte pages starts at 16384. The page is
       // replaced by one of equal length, so the file keeps its size and only the content is
       // wrong.
       bytes.replace(size_t{freeListTrunk - 1} * pageSize, pageSize, pageSize, '\xff');
       WriteBytes(path, bytes);
     },
     "the integrity check found: ", true},
    {"ForeignDatabase",
     [](const std::string& path) {
       ExecRaw(path,
               "CREATE TABLE users (id INTEGER PRIMARY KEY, name TEXT);"
               "INSERT INTO users VALUES (1, 'ann');");
     },
     "it has no 'settings' table"},
    {"WrongColumns",
     [](const std::string& path) {
       // The version is the expected 1, so it cannot be what the error complains about.
       ExecRaw(path,
               "CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT);"
               "INSERT INTO settings VALUES ('volume', '0.5'); PRAGMA user_version = 1;");
     },
     "its 'settings' table has the columns (key TEXT PRIMARY KEY, value TEXT), expected (key "
     "TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"},
    {"OtherSchemaVersion",
     [](const std::string& path) {
       // Here the columns are right and only the version differs.
       ExecRaw(path,
               "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT "
               "NULL, value) WITHOUT ROWID; PRAGMA user_version = 7;");
     },
     "its schema version is 7, expected 1"},
};

class DamagedStore : public ::testing::TestWithParam<DamagedFile> {};

TEST_P(DamagedStore, IsMovedAsideWithItsBytesAndAFreshStoreWorks) {
  ScratchDir dir;
  std::string path = dir.File("settings.sqlite");
  {
    // Messages from building the damaged file go to a capture of their own, so the count of errors
    // below covers only the opening under test.
    Testing::LogCapture setup;
    ASSERT_NO_FATAL_FAILURE(GetParam().make(path));
  }
  // Taken before Open, which may change or move the files. A suffix is recorded only if its file
  // exists, so each case checks just the companions it made.
  std::map<std::string, std::string> original;  // suffix -> bytes
  for (const char* suffix : {"", "-wal", "-shm"})
    if (fs::exists(path + suffix)) original[suffix] = ReadBytes(path + suffix);
  Testing::LogCapture log;

  auto store = SqliteSettingsStore::Open(path);
  ASSERT_TRUE(store);

  std::vector<std::string> moved;
  // The whole name has to match, so a moved companion ending in -wal or -shm is not counted as
  // another copy.
  for (const auto& name : dir.Entries())
    if (std::regex_match(name, std::regex(R"(settings\.sqlite\.corrupt-\d{8}T\d{6}Z)")))
      moved.push_back(dir.File(name));
  ASSERT_EQ(moved.size(), 1u) << ::testing::PrintToString(dir.Entries());
  auto errors = log->Messages(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  std::string head = "Failed to open settings store '" + path + "': " + GetParam().reason;
  std::string tail = ". The file was moved to '" + moved[0] + "' and a fresh store is used.";
  if (GetParam().reasonContinues) {
    // The size check rules out an empty detail between head and tail.
    EXPECT_TRUE(errors[0].starts_with(head) && errors[0].ends_with(tail) &&
                errors[0].size() > head.size() + tail.size())
        << errors[0];
  } else {
    EXPECT_EQ(errors[0], head + tail);
  }
  for (const auto& [suffix, bytes] : original) {
    ASSERT_TRUE(fs::exists(moved[0] + suffix)) << "'" << suffix << "' was not moved along";
    // The -shm file is SQLite's index of the log, rebuilt from it, and reading may
    // rewrite it; the data lives in the file and its -wal.
    if (suffix == "-shm") continue;
    EXPECT_TRUE(ReadBytes(moved[0] + suffix) == bytes) << "'" << suffix << "' changed";
    // The fresh store may have files at these same paths, so the contents are compared rather than
    // their existence.
    EXPECT_FALSE(ReadBytes(path + suffix) == bytes) << "'" << suffix << "' was left behind";
  }

  // Several cases saved "key0" before the damage. The fresh store starts empty and salvages
  // nothing.
  EXPECT_TRUE(Lacks(*store, "key0"));
  store->SetInt("fresh", 1);
  ASSERT_TRUE(store->Save());
  store.reset();
  store = SqliteSettingsStore::Open(path);
  ASSERT_TRUE(store);
  EXPECT_TRUE(Holds(*store, "fresh", int32_t{1}));
  // Still the one error from the first Open: the fresh store was accepted when it was opened
  // again.
  EXPECT_EQ(log->Count(LogLevel::Error), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedStore, ::testing::ValuesIn(kDamagedFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// The names carry a time in whole seconds, and both rounds can fall within the same second. The
// second copy must still get a name of its own instead of replacing the first.
TEST(DamagedStoreTwice, EachCopyKeepsItsOwnName) {
  Testing::LogCapture log;
  ScratchDir dir;
  std::string path = dir.File("settings.sqlite");
  for (const char* bytes : {"first damaged file", "second damaged file"}) {
    WriteBytes(path, bytes + Garbage());
    ASSERT_TRUE(SqliteSettingsStore::Open(path));
  }
  std::vector<std::string> kept;
  for (const auto& name : dir.Entries())
    if (name.find(".corrupt-") != std::string::npos) kept.push_back(ReadBytes(dir.File(name)));
  // The order of the names says nothing about which copy came first, so the contents are sorted
  // before the comparison.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"first damaged file" + Garbage(),
                                            "second damaged file" + Garbage()}));
}

struct BadPath {
  const char* name;
  // Prepares the folder and returns the store path to open.
  std::string (*make)(const ScratchDir& dir);
  // The error starts with this.
  std::string (*message)(const ScratchDir& dir);
};

void PrintTo(const BadPath& c, std::ostream* out) {
  *out << c.name;
}

const BadPath kBadPaths[] = {
    {"DirectoryAtThePath",
     [](const ScratchDir& dir) {
       fs::create_directory(dir.File("settings.sqlite"));
       return dir.File("settings.sqlite");
     },
     [](const ScratchDir& dir) {
       return "Failed to open settings store '" + dir.File("settings.sqlite") +
              "': the path is a directory, not a file.";
     }},
    {"FileInPlaceOfTheDirectory",
     [](const ScratchDir& dir) {
       // A regular file takes the place of a parent folder, so "data/volleyrun" cannot be created.
       WriteBytes(dir.File("data"), "a file, not a folder");
       return dir.File("data/volleyrun/settings.sqlite");
     },
     [](const ScratchDir& dir) {
       return "Failed to open settings store '" + dir.File("data/volleyrun/settings.sqlite") +
              "': creating the directory '" + dir.File("data/volleyrun") + "' failed: ";
     }},
    {"EmptyPath", [](const ScratchDir&) { return std::string(); },
     [](const ScratchDir&) {
       return std::string("Failed to open settings store '': the path is empty.");
     }},
};

class UnusablePath : public ::testing::TestWithParam<BadPath> {};

TEST_P(UnusablePath, GivesNoStoreAndAnErrorNamingItAndTouchesNothing) {
  Testing::LogCapture log;
  ScratchDir dir;
  std::string path = GetParam().make(dir);
  // Taken after the preparation, so the comparison at the end shows only what Open itself left in
  // the folder.
  auto before = dir.Entries();
  EXPECT_FALSE(SqliteSettingsStore::Open(path));
  auto errors = log->Messages(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].starts_with(GetParam().message(dir))) << errors[0];
  EXPECT_EQ(dir.Entries(), before);
}

INSTANTIATE_TEST_SUITE_P(Paths, UnusablePath, ::testing::ValuesIn(kBadPaths),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// One fault of the surroundings rather than of the file. The faults field combines FaultVfs flags
// as bits.
struct EnvironmentFault {
  const char* name;
  unsigned faults;
  // The store can still read the file's settings.
  bool readable;
};

void PrintTo(const EnvironmentFault& c, std::ostream* out) {
  *out << c.name;
}

const EnvironmentFault kEnvironmentFaults[] = {
    {"FullDisk", kNoSharedMemory | kWritesFail, true},
    {"ReadOnlyFile", kReadOnly, true},
    {"CannotOpen", kCannotOpen, false},
    {"FailingReads", kReadsFail, false},
};

class EnvironmentFaultAtOpen : public ::testing::TestWithParam<EnvironmentFault> {};

// A good file that cannot be written is never taken for damage: it is left as it is,
// the game runs on in memory, and a save after the fault has gone loses nothing.
TEST_P(EnvironmentFaultAtOpen, LeavesTheFileAloneAndSavesOnceTheFaultIsGone) {
  ScratchDir dir;
  const std::string path = dir.File("settings.sqlite");
  {
    auto store = SqliteSettingsStore::Open(path);
    ASSERT_TRUE(store);
    store->SetInt("LevelIndex", 5);
    ASSERT_TRUE(store->Save());
  }
  // The first store has closed by now, so these bytes are the complete file that the failing saves
  // must leave unchanged.
  const std::string bytes = ReadBytes(path);
  Testing::LogCapture log;
  FaultVfs vfs;
  // Set before Open, so that the store meets the fault on its first access to the file.
  vfs.faults = GetParam().faults;

  auto store = SqliteSettingsStore::Open(path);
  ASSERT_TRUE(store);
  EXPECT_TRUE(store->Detached());
  auto warnings = log->Messages(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_TRUE(warnings[0].starts_with("Failed to open settings store '" + path + "' for writing: "))
      << warnings[0];
  EXPECT_TRUE(warnings[0].ends_with(
      "the file is left untouched, and each save tries to write to it again."))
      << warnings[0];
  // The file holds 5 in every case. A store that could not read it answers with the caller's
  // default, -1.
  EXPECT_EQ(store->GetInt("LevelIndex", -1), GetParam().readable ? 5 : -1);

  store->SetInt("LevelIndex", 6);
  EXPECT_FALSE(store->Save());
  EXPECT_FALSE(store->Save());
  // The count covers all levels: the warning from Open is the only entry, and the two failed saves
  // add none.
  EXPECT_EQ(log->Entries().size(), 1u) << "a retry that fails again is not logged again";
  EXPECT_EQ(ReadBytes(path), bytes);
  for (const auto& name : dir.Entries()) EXPECT_EQ(name.find(".corrupt-"), std::string::npos);

  vfs.faults = kNoFault;
  // What the run could not read is never written over; what it read is saved on top of.
  EXPECT_EQ(store->Save(), GetParam().readable);
  EXPECT_EQ(log->Count(LogLevel::Error), 0u);
  store.reset();
  store = SqliteSettingsStore::Open(path);
  ASSERT_TRUE(store);
  EXPECT_FALSE(store->Detached());
  // If the file was readable, the change to 6 was saved over the 5 that had been loaded. If not,
  // the save was refused even without the fault, and the file still has its 5.
  EXPECT_EQ(store->GetInt("LevelIndex"), GetParam().readable ? 6 : 5);
}

INSTANTIATE_TEST_SUITE_P(Faults, EnvironmentFaultAtOpen, ::testing::ValuesIn(kEnvironmentFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// There is no file yet and so nothing unread that a save could overwrite. The first save after the
// fault therefore succeeds and creates the store.
TEST(EnvironmentFaultAtOpen, ANewStoreOnAFullDiskIsCreatedAtTheNextSave) {
  ScratchDir dir;
  const std::string path = dir.File("settings.sqlite");
  Testing::LogCapture log;
  FaultVfs vfs;
  vfs.faults = kNoSharedMemory | kWritesFail;
  auto store = SqliteSettingsStore::Open(path);
  ASSERT_TRUE(store);
  store->SetInt("CurrentMoney", 40);
  EXPECT_FALSE(store->Save());
  vfs.faults = kNoFault;
  EXPECT_TRUE(store->Save());
  store.reset();
  store = SqliteSettingsStore::Open(path);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("CurrentMoney"), 40);
  EXPECT_EQ(log->Count(LogLevel::Error), 0u);
}

TEST(OneWriter, ASecondStoreOnTheSameFileIsRefusedUntilTheFirstCloses) {
  ScratchDir dir;
  const std::string path = dir.File("settings.sqlite");
  Testing::LogCapture log;
  auto first = SqliteSettingsStore::Open(path);
  ASSERT_TRUE(first);
  first->SetInt("LevelIndex", 3);
  ASSERT_TRUE(first->Save());

  SqliteSettingsStore::OpenFailure failure{};
  // The caller can tell this refusal from other failures by the out parameter, as the return value
  // is just null.
  EXPECT_FALSE(SqliteSettingsStore::Open(path, &failure));
  EXPECT_EQ(failure, SqliteSettingsStore::OpenFailure::kInUse);
  EXPECT_EQ(log->Messages(LogLevel::Error),
            std::vector<std::string>{"Failed to open settings store '" + path +
                                     "': another copy of the game is using it (it holds '" +
                                     path + ".lock')."});
  // The refused attempt must not disturb the owner, which can still save.
  first->SetInt("LevelIndex", 4);
  ASSERT_TRUE(first->Save());

  first.reset();
  // The variable still holds kInUse from the refused attempt, so a successful Open has to reset it
  // to kNone.
  auto second = SqliteSettingsStore::Open(path, &failure);
  ASSERT_TRUE(second);
  EXPECT_EQ(failure, SqliteSettingsStore::OpenFailure::kNone);
  EXPECT_EQ(second->GetInt("LevelIndex"), 4);
}

}  // namespace
