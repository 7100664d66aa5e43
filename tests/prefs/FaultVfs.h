// A SQLite file layer for tests that passes everything to the system's own and makes
// chosen calls fail as a full disk, a read-only file, a file that cannot be opened or a
// failing disk would.
#pragma once

#include <sqlite3.h>

namespace PrefsTest {

// Installs itself as SQLite's default VFS, so connections opened without naming one have their
// files wrapped. Opening builds a wrapper with the system's own file object right behind it, and
// later calls on that file go through one shared method table to the real one. The opens, reads,
// writes and shared-memory mappings first test the owner's fault bits, and a hit returns an error
// code before the system layer is reached. The values are single bits, so they combine:
// kWritesFail | kReadsFail is 18, and both tests match it.
enum Fault : unsigned {
  kNoFault = 0,
  kNoSharedMemory = 1,  // mapping the -shm file fails, as when it cannot grow
  kWritesFail = 2,      // every write reports a full disk
  kCannotOpen = 4,      // the database file cannot be opened
  kReadOnly = 8,        // the database and its log open read-only
  kReadsFail = 16,      // every read reports an I/O error
};

// While it lives, every new connection goes through the fault layer; `faults` says
// which calls fail and may change at any time.
class FaultVfs {
 public:
  // The system VFS is copied first and then overridden, so limits such as the longest path name
  // carry over.
  FaultVfs() {
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    // Version 2 ends at xCurrentTimeInt64, so SQLite ignores the system-call hooks copied from a
    // version 3 VFS.
    vfs_.iVersion = 2;
    // SQLite allocates this many bytes per open file, so it must cover both objects. With a
    // 24-byte File and a real size of 100 it asks for 124, and the real file starts at byte 24.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.zName = "vr-fault";
    // The callbacks are plain function pointers that capture nothing; this is how they find their
    // way back to the object.
    vfs_.pAppData = this;
    vfs_.xOpen = &Open;
    vfs_.xDelete = [](sqlite3_vfs* v, const char* name, int syncDir) {
      return Real(v)->xDelete(Real(v), name, syncDir);
    };
    vfs_.xAccess = [](sqlite3_vfs* v, const char* name, int flags, int* out) {
      return Real(v)->xAccess(Real(v), name, flags, out);
    };
    vfs_.xFullPathname = [](sqlite3_vfs* v, const char* name, int n, char* out) {
      return Real(v)->xFullPathname(Real(v), name, n, out);
    };
    vfs_.xDlOpen = nullptr;
    vfs_.xDlError = nullptr;
    vfs_.xDlSym = nullptr;
    vfs_.xDlClose = nullptr;
    vfs_.xRandomness = [](sqlite3_vfs* v, int n, char* out) {
      return Real(v)->xRandomness(Real(v), n, out);
    };
    vfs_.xSleep = [](sqlite3_vfs* v, int us) { return Real(v)->xSleep(Real(v), us); };
    vfs_.xCurrentTime = [](sqlite3_vfs* v, double* t) { return Real(v)->xCurrentTime(Real(v), t); };
    vfs_.xGetLastError = [](sqlite3_vfs* v, int n, char* out) {
      return Real(v)->xGetLastError(Real(v), n, out);
    };
    vfs_.xCurrentTimeInt64 = [](sqlite3_vfs* v, sqlite3_int64* t) {
      return Real(v)->xCurrentTimeInt64(Real(v), t);
    };
    sqlite3_vfs_register(&vfs_, 1);
  }
  // Connections opened through this layer must be closed first, because their files still point at
  // this object. Registering the real VFS again makes it the default once more.
  ~FaultVfs() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
  }
  // SQLite holds the address of vfs_, and pAppData holds that of this object, so a copy would be
  // tied to the wrong instance.
  FaultVfs(const FaultVfs&) = delete;
  FaultVfs& operator=(const FaultVfs&) = delete;

  unsigned faults = kNoFault;

 private:
  struct File {
    // Must stay first: SQLite sees only a sqlite3_file pointer, which Of() casts back to File.
    sqlite3_file base;
    sqlite3_file* real;
    FaultVfs* owner;
  };

  static FaultVfs* Owner(sqlite3_vfs* v) { return static_cast<FaultVfs*>(v->pAppData); }
  static sqlite3_vfs* Real(sqlite3_vfs* v) { return Owner(v)->real_; }
  static File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
  static sqlite3_file* R(sqlite3_file* f) { return Of(f)->real; }
  static bool Has(sqlite3_file* f, unsigned fault) { return (Of(f)->owner->faults & fault) != 0; }

  static int Open(sqlite3_vfs* v, const char* name, sqlite3_file* out, int flags, int* outFlags) {
    File* file = Of(out);
    // SQLite calls xClose after a failed open if pMethods is set, so it stays null until the real
    // open has supplied methods.
    file->base.pMethods = nullptr;
    file->owner = Owner(v);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    const unsigned faults = file->owner->faults;
    if ((faults & kCannotOpen) && (flags & SQLITE_OPEN_MAIN_DB)) return SQLITE_CANTOPEN;
    // Decided at open time, so setting the bit later leaves files already open writable. Rollback
    // journals and temporary files are unaffected.
    if ((faults & kReadOnly) && (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL)))
      flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    int rc = Real(v)->xOpen(Real(v), name, file->real, flags, outFlags);
    if (file->real->pMethods) file->base.pMethods = &kMethods;
    return rc;
  }

  static constexpr sqlite3_io_methods kMethods = {
      3,
      [](sqlite3_file* f) { return R(f)->pMethods->xClose(R(f)); },
      [](sqlite3_file* f, void* data, int n, sqlite3_int64 at) {
        // Not the short-read code, which SQLite can take as reading past the end of the file.
        if (Has(f, kReadsFail)) return SQLITE_IOERR_READ;
        return R(f)->pMethods->xRead(R(f), data, n, at);
      },
      [](sqlite3_file* f, const void* data, int n, sqlite3_int64 at) {
        // Returns before the real write, so the file's bytes stay as they were; truncating and
        // syncing still go through.
        if (Has(f, kWritesFail)) return SQLITE_FULL;
        return R(f)->pMethods->xWrite(R(f), data, n, at);
      },
      [](sqlite3_file* f, sqlite3_int64 size) { return R(f)->pMethods->xTruncate(R(f), size); },
      [](sqlite3_file* f, int flags) { return R(f)->pMethods->xSync(R(f), flags); },
      [](sqlite3_file* f, sqlite3_int64* size) { return R(f)->pMethods->xFileSize(R(f), size); },
      [](sqlite3_file* f, int level) { return R(f)->pMethods->xLock(R(f), level); },
      [](sqlite3_file* f, int level) { return R(f)->pMethods->xUnlock(R(f), level); },
      [](sqlite3_file* f, int* out) { return R(f)->pMethods->xCheckReservedLock(R(f), out); },
      [](sqlite3_file* f, int op, void* arg) {
        return R(f)->pMethods->xFileControl(R(f), op, arg);
      },
      [](sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); },
      [](sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); },
      [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        if (Has(f, kNoSharedMemory)) return SQLITE_IOERR_SHMSIZE;
        return R(f)->pMethods->xShmMap(R(f), region, size, extend, out);
      },
      [](sqlite3_file* f, int offset, int n, int flags) {
        return R(f)->pMethods->xShmLock(R(f), offset, n, flags);
      },
      [](sqlite3_file* f) { R(f)->pMethods->xShmBarrier(R(f)); },
      [](sqlite3_file* f, int deleteFlag) { return R(f)->pMethods->xShmUnmap(R(f), deleteFlag); },
      [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
        return R(f)->pMethods->xFetch(R(f), at, n, out);
      },
      [](sqlite3_file* f, sqlite3_int64 at, void* p) {
        return R(f)->pMethods->xUnfetch(R(f), at, p);
      },
  };

  // Owned by SQLite; only borrowed here.
  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
};

}  // namespace PrefsTest
