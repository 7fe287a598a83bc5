// A disk that stops answering reads on demand: an SQLite VFS over the default one whose reads
// fail with an I/O error while FailingDisk::readsFail is set. Installed as the default VFS, so
// every store opened afterwards in this process goes through it.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace testing_support {

// Places a small outer file, which SQLite sees, in front of the default VFS's own file in one
// allocation. install() registers the shim, open() lays out each new file, and the table from
// methods() passes calls on to the inner one. Only xRead looks at readsFail first, so writes,
// locks and syncs go on working while reads fail. The flag is checked on each read, so it also
// reaches files that are already open.
class FailingDisk {
  public:
    static inline std::atomic<bool> readsFail{false};

    // Call once before opening the stores that should go through it.
    static void install() {
        // A second pass would find the shim as the default VFS and store it in real(), and open()
        // would then call itself without end.
        static bool installed = false;
        if (installed) return;
        installed = true;
        real() = sqlite3_vfs_find(nullptr);
        sqlite3_vfs& vfs = shim();
        // Copying the whole struct keeps the default VFS's other calls, such as xDelete and
        // xAccess, along with the pAppData they may rely on.
        vfs = *real();
        vfs.zName = "failing-disk";
        // SQLite allocates this many bytes per file, so it must cover both records: with 8 bytes
        // for File and 120 for the real file, 128 are reserved and the real one starts at byte 8.
        vfs.szOsFile = static_cast<int>(sizeof(File)) + real()->szOsFile;
        vfs.xOpen = &open;
        sqlite3_vfs_register(&vfs, 1);
    }

    // Sets readsFail for the life of the object. A store keeps pages it has read in its cache;
    // another connection's write since then makes it read again.
    class Scope {
      public:
        // The flag is set and cleared, not counted: with two Scopes alive, the first to end lets
        // reads through again.
        Scope() { readsFail = true; }
        ~Scope() { readsFail = false; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

  private:
    struct File {
        // Must stay the first member, since SQLite's sqlite3_file pointer is cast straight to
        // File.
        sqlite3_file base;
        sqlite3_file* inner() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    static sqlite3_vfs*& real() {
        static sqlite3_vfs* vfs = nullptr;
        return vfs;
    }
    static sqlite3_vfs& shim() {
        static sqlite3_vfs vfs;
        return vfs;
    }
    static sqlite3_file* in(sqlite3_file* f) { return reinterpret_cast<File*>(f)->inner(); }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out) {
        File* file = reinterpret_cast<File*>(f);
        std::memset(file->inner(), 0, static_cast<size_t>(real()->szOsFile));
        // Null until the real open succeeds: SQLite calls xClose on a file whose pMethods is set,
        // even after a failed open.
        file->base.pMethods = nullptr;
        const int rc = real()->xOpen(real(), name, file->inner(), flags, out);
        if (rc == SQLITE_OK && file->inner()->pMethods) file->base.pMethods = &methods();
        return rc;
    }

    static const sqlite3_io_methods& methods() {
        static const sqlite3_io_methods m = [] {
            sqlite3_io_methods x{};
            // Version 2 offers the shared-memory calls that write-ahead logging needs but not
            // version 3's xFetch, so SQLite cannot memory-map pages past xRead.
            x.iVersion = 2;
            x.xClose = [](sqlite3_file* f) { return in(f)->pMethods->xClose(in(f)); };
            x.xRead = [](sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
                if (readsFail) return SQLITE_IOERR_READ;
                return in(f)->pMethods->xRead(in(f), buffer, amount, offset);
            };
            x.xWrite = [](sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
                return in(f)->pMethods->xWrite(in(f), buffer, amount, offset);
            };
            x.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
                return in(f)->pMethods->xTruncate(in(f), size);
            };
            x.xSync = [](sqlite3_file* f, int flags) {
                return in(f)->pMethods->xSync(in(f), flags);
            };
            x.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
                return in(f)->pMethods->xFileSize(in(f), size);
            };
            x.xLock = [](sqlite3_file* f, int level) {
                return in(f)->pMethods->xLock(in(f), level);
            };
            x.xUnlock = [](sqlite3_file* f, int level) {
                return in(f)->pMethods->xUnlock(in(f), level);
            };
            x.xCheckReservedLock = [](sqlite3_file* f, int* out) {
                return in(f)->pMethods->xCheckReservedLock(in(f), out);
            };
            x.xFileControl = [](sqlite3_file* f, int op, void* arg) {
                return in(f)->pMethods->xFileControl(in(f), op, arg);
            };
            x.xSectorSize = [](sqlite3_file* f) { return in(f)->pMethods->xSectorSize(in(f)); };
            x.xDeviceCharacteristics = [](sqlite3_file* f) {
                return in(f)->pMethods->xDeviceCharacteristics(in(f));
            };
            x.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
                return in(f)->pMethods->xShmMap(in(f), page, size, extend, out);
            };
            x.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
                return in(f)->pMethods->xShmLock(in(f), offset, n, flags);
            };
            x.xShmBarrier = [](sqlite3_file* f) { in(f)->pMethods->xShmBarrier(in(f)); };
            x.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
                return in(f)->pMethods->xShmUnmap(in(f), deleteFlag);
            };
            return x;
        }();
        return m;
    }
};

}  // namespace testing_support
