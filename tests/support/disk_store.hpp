// Games over a settings file of their own: the store on disk that the test's games share, the
// failing-disk VFS under it, and another process's connection to the same file.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "ballgame/engine/settings/settings_store.hpp"
#include "host/core/host.hpp"
#include "support/failing_disk.hpp"
#include "support/temp_folder.hpp"
#include "support/test_game.hpp"

namespace testing_support {

// A connection of its own to the file, as another process would hold it.
class OtherProcess {
  public:
    explicit OtherProcess(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db_); }
    ~OtherProcess() { sqlite3_close(db_); }
    OtherProcess(const OtherProcess&) = delete;
    OtherProcess& operator=(const OtherProcess&) = delete;

    // "" when the statement ran, SQLite's message otherwise.
    std::string run(const std::string& sql) {
        char* message = nullptr;
        const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
        std::string result = rc == SQLITE_OK ? "" : (message ? message : "failed");
        sqlite3_free(message);
        return result;
    }
    // The text the file holds under `key`, whatever the game has pending; "" if none.
    std::string text(const std::string& key) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_, "SELECT value FROM settings WHERE key = ?1", -1, &statement,
                           nullptr);
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::string value;
        if (sqlite3_step(statement) == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
        return value;
    }

  private:
    sqlite3* db_ = nullptr;
};

class DiskStoreTest : public ::testing::Test {
  protected:
    DiskStoreTest() {
        FailingDisk::install();
        std::string error;
        store = host::SettingsStore::open(folder.path(), error);
        EXPECT_NE(store, nullptr) << error;
    }
    std::filesystem::path file() const { return store->path(); }
    static size_t logLinesWith(TestGame& g, const std::string& part) {
        size_t n = 0;
        for (const std::string& line : g->log().lines())
            if (line.find(part) != std::string::npos) ++n;
        return n;
    }

    TempFolder folder{"disk-store"};
    std::shared_ptr<host::SettingsStore> store;
};

}  // namespace testing_support
