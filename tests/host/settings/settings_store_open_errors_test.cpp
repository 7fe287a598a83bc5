// A folder or file that cannot hold settings is refused with a message naming it and the reason,
// and whatever was there is left exactly as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "ballgame/engine/settings/settings_store.hpp"
#include "settings_test_support.hpp"

namespace fs = std::filesystem;

namespace host_settings_test {

using namespace host;

namespace {

// The fixed seed gives the same bytes on every run, so a failing case can be repeated.
std::string randomBytes(size_t size) {
    std::mt19937 random(1234);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
    return bytes;
}

// Opens and expects a failure whose message holds every one of `parts`.
void expectOpenFails(const fs::path& dir, std::initializer_list<std::string> parts) {
    std::string error;
    EXPECT_EQ(SettingsStore::open(dir, error), nullptr);
    // Parts are searched for separately, so a case pins the path and the reason without fixing the
    // wording between them.
    for (const auto& part : parts) {
        EXPECT_NE(error.find(part), std::string::npos) << "[" << part << "] not in: " << error;
    }
}

// The name becomes the test's suffix, bytes is the whole content of the file, and reason is text
// the error must contain. bytes is a std::string because the content may include NULs, where a C
// string would end.
struct BadFileCase {
    const char* name;
    std::string bytes;
    const char* reason;
};

// GoogleTest finds this overload by argument lookup and uses it to print the parameter; without it
// a failure would show the struct as raw bytes.
void PrintTo(const BadFileCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsBadFileTest : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(SettingsBadFileTest, IsRefusedAndLeftUntouched) {
    TempFolder folder;
    const fs::path file = folder.path() / "settings.db";
    writeBytes(file, GetParam().bytes);

    // The path is expected in quotes and in full, so the message tells the user which file to look
    // at.
    expectOpenFails(folder.path(), {"'" + file.string() + "'", GetParam().reason});
    EXPECT_EQ(readBytes(file), GetParam().bytes);
    // No journal or WAL side files were made next to it either.
    EXPECT_EQ(listFolder(folder.path()), "settings.db");
}

// The first 16 bytes pass for a real database, so the refusal has to come from reading further.
// The file is 16 + 8192 = 8208 bytes long, enough that it is not simply too short.
std::string sqliteHeaderThenGarbage() {
    std::string bytes("SQLite format 3", 16);  // the 16-byte magic, NUL included
    return bytes + randomBytes(8192);
}

// ShortText is 22 bytes, less than SQLite's 100-byte file header, while the others are longer than
// one header, so both short and long files are covered. The names end up in the test names, where
// GoogleTest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Garbage, SettingsBadFileTest,
    ::testing::Values(BadFileCase{"ShortText", "my settings: volume=3\n", "is not a database"},
                      BadFileCase{"RandomBytes", randomBytes(10000), "is not a database"},
                      BadFileCase{"JsonText",
                                  "{\"volume\": 3, \"name\": \"" + std::string(5000, 'x') + "\"}",
                                  "is not a database"},
                      BadFileCase{"HeaderThenGarbage", sqliteHeaderThenGarbage(), "database"}),
    [](const auto& info) { return std::string(info.param.name); });

// Databases that are valid SQLite but not something this build may write to.
struct ForeignDatabaseCase {
    const char* name;
    // Run against a path that does not exist yet, so this script alone decides what the database
    // holds.
    const char* sql;
    const char* reason;
};

void PrintTo(const ForeignDatabaseCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsForeignDatabaseTest : public ::testing::TestWithParam<ForeignDatabaseCase> {};

TEST_P(SettingsForeignDatabaseTest, IsRefusedAndLeftUntouched) {
    TempFolder folder;
    const fs::path file = folder.path() / "settings.db";
    // rawSql creates the file and closes its connection before returning. An empty result means
    // that the script ran without an error.
    ASSERT_EQ(rawSql(file, GetParam().sql), "");
    // Read only after that connection has closed, so the snapshot is the finished file and any
    // later difference comes from the open under test.
    const std::string before = readBytes(file);

    expectOpenFails(folder.path(), {"'" + file.string() + "'", GetParam().reason});
    EXPECT_EQ(readBytes(file), before);
    EXPECT_EQ(listFolder(folder.path()), "settings.db");
}

// Each case breaks one condition. NewerBuild has a proper settings table, so only version 7, above
// the known 1, refuses it. OtherProgram leaves the version at SQLite's default of 0 but holds a
// foreign table. VersionWithoutTable has the known version 1 and lacks the table. NegativeVersion
// has no tables at all, only an impossible version.
INSTANTIATE_TEST_SUITE_P(
    Layouts, SettingsForeignDatabaseTest,
    ::testing::Values(
        ForeignDatabaseCase{"NewerBuild",
                            "CREATE TABLE settings (key TEXT PRIMARY KEY, value);"
                            "INSERT INTO settings VALUES ('a', 1);"
                            "PRAGMA user_version = 7;",
                            "layout version 7, newer than this build understands (1)"},
        ForeignDatabaseCase{"OtherProgram", "CREATE TABLE scores (name TEXT, points INTEGER);",
                            "is a database of another kind"},
        ForeignDatabaseCase{"VersionWithoutTable",
                            "CREATE TABLE other (x); PRAGMA user_version = 1;",
                            "claims layout version 1 but has no settings table"},
        ForeignDatabaseCase{"NegativeVersion", "PRAGMA user_version = -2;",
                            "unknown layout version -2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsOpenErrorsTest, DamagedFileIsRefusedAndLeftUntouched) {
    TempFolder folder;
    const fs::path file = folder.path() / "settings.db";
    {
        // The block closes the store before the file is read, so the rows have been moved from the
        // WAL into settings.db and no open connection is left.
        std::string error;
        auto store = SettingsStore::open(folder.path(), error);
        ASSERT_NE(store, nullptr) << error;
        // 500 values of 100 characters are 50,000 bytes before keys and overhead, so the table
        // must spread over many pages.
        for (int i = 0; i < 500; ++i) {
            ASSERT_TRUE(store->setString("key" + std::to_string(i), std::string(100, 'v')));
        }
    }
    std::string bytes = readBytes(file);
    // More than 16,384 bytes means at least five pages of 4096, so the page overwritten below
    // exists.
    ASSERT_GT(bytes.size(), 4u * 4096u);
    // Overwrite the third page, a b-tree page of the settings table.
    for (size_t i = 2 * 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xAA);
    writeBytes(file, bytes);

    // Bytes 8192 to 12287 are ruined but the first page, with the header and version, is intact.
    // The file still looks like a settings database, and the open has to look at the table's pages
    // to notice.
    expectOpenFails(folder.path(), {"'" + file.string() + "'", "is damaged"});
    EXPECT_EQ(readBytes(file), bytes);
}

TEST(SettingsOpenErrorsTest, FolderThatIsAFileIsRefused) {
    TempFolder folder;
    const fs::path notAFolder = folder.path() / "prefs";
    writeBytes(notAFolder, "keep me");
    // The given path itself is an ordinary file, so the message names that path and not a
    // settings.db below it.
    expectOpenFails(notAFolder, {"'" + notAFolder.string() + "'", "is not a folder"});
    EXPECT_EQ(readBytes(notAFolder), "keep me");
}

TEST(SettingsOpenErrorsTest, FolderBelowAFileCannotBeCreated) {
    TempFolder folder;
    writeBytes(folder.path() / "prefs", "keep me");
    const fs::path below = folder.path() / "prefs" / "game";
    // "prefs" is a file, so no folder can be made under it. The message names the whole path asked
    // for, not just the part that stands in the way.
    expectOpenFails(below, {"cannot create settings folder", "'" + below.string() + "'"});
    EXPECT_EQ(readBytes(folder.path() / "prefs"), "keep me");
}

TEST(SettingsOpenErrorsTest, DatabaseNameTakenByAFolderIsRefused) {
    TempFolder folder;
    fs::create_directory(folder.path() / "settings.db");
    // The folder is fine here and the database name inside it is taken, so the error names the
    // full path to settings.db.
    expectOpenFails(folder.path(), {"'" + (folder.path() / "settings.db").string() + "'",
                                    "is not a regular file"});
}

TEST(SettingsOpenErrorsTest, EmptyFolderPathIsRefused) {
    // Joined to the file name, an empty path would give plain settings.db in the working
    // directory, so it has to be refused before any path is built.
    expectOpenFails("", {"settings folder path is empty"});
}

// Root ignores permission bits, so these run the open in a child that gave up root first.
TEST(SettingsOpenErrorsTest, ReadOnlyFolderIsRefused) {
    TempFolder folder;
    const fs::path dir = folder.path() / "locked";
    fs::create_directory(dir);
    // Nobody gets write permission, but others keep read and execute because the child may run as
    // an unrelated user and must still be able to look inside.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read |
                             fs::perms::others_exec);
    // A failed expectation in a forked child would be recorded only in the child's memory. The
    // child therefore returns a string and the parent does the checking.
    const auto result = runInChild(
        [&] {
            if (!dropRootInChild()) return std::string("skip");
            std::string error;
            if (SettingsStore::open(dir, error) != nullptr) return std::string("opened");
            return error;
        },
        ChildEnd::exit);
    // "skip" travels back as ordinary output because the skip has to be declared in the parent,
    // where the test is reported.
    if (result.output == "skip") GTEST_SKIP() << "cannot give up root here";
    EXPECT_NE(result.output.find("settings folder '" + dir.string() + "' is not writable"),
              std::string::npos)
        << result.output;
    EXPECT_EQ(listFolder(dir), "");
}

TEST(SettingsOpenErrorsTest, ReadOnlyFileIsRefusedAndLeftUntouched) {
    TempFolder folder;
    const fs::path file = folder.path() / "settings.db";
    {
        std::string error;
        auto store = SettingsStore::open(folder.path(), error);
        ASSERT_NE(store, nullptr) << error;
        ASSERT_TRUE(store->setInt("volume", 5));
    }
    // The store closed at the end of the block above, so these bytes already include the saved
    // volume and nothing is left to be moved in from a WAL.
    const std::string before = readBytes(file);
    // Changed only after the store has been made and closed, since creating it needs write access.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto result = runInChild(
        [&] {
            if (!dropRootInChild()) return std::string("skip");
            std::string error;
            if (SettingsStore::open(folder.path(), error) != nullptr) return std::string("opened");
            return error;
        },
        ChildEnd::exit);
    if (result.output == "skip") GTEST_SKIP() << "cannot give up root here";
    EXPECT_NE(result.output.find("settings file '" + file.string() + "' is read-only"),
              std::string::npos)
        << result.output;
    EXPECT_EQ(readBytes(file), before);
}

// A side file SQLite cannot use (its shared memory made a folder) leaves a store that opens and
// reads but can never write: it is refused at once, as a read-only file is, rather than kept for a
// run whose every save fails.
class SettingsUnwritableSideFileTest : public ::testing::TestWithParam<bool> {};

TEST_P(SettingsUnwritableSideFileTest, IsRefusedAsReadOnly) {
    // True starts from a store that already holds a value; false leaves the open to create
    // settings.db itself. Both must end in the same refusal.
    const bool existing = GetParam();
    TempFolder folder;
    const fs::path file = folder.path() / "settings.db";
    if (existing) {
        std::string error;
        auto store = SettingsStore::open(folder.path(), error);
        ASSERT_NE(store, nullptr) << error;
        ASSERT_TRUE(store->setInt("volume", 5));
    }
    const std::string before = existing ? readBytes(file) : "";
    // SQLite keeps the WAL's shared memory in a file named after the database plus "-shm". A
    // folder of that name cannot be opened as that file.
    fs::create_directory(folder.path() / "settings.db-shm");

    std::string error;
    auto store = SettingsStore::open(folder.path(), error);
    // Reached only if the open wrongly succeeds. The comma operator tries a save first and then
    // yields the store's message, so the failure shows what a player's save would have met.
    if (store)
        ADD_FAILURE() << "opened; a save then says: "
                      << (store->setInt("volume", 6), store->lastError());
    EXPECT_NE(error.find("settings file '" + file.string() + "' is read-only"), std::string::npos)
        << error;
    if (existing) {
        EXPECT_EQ(readBytes(file), before);
    }
}

INSTANTIATE_TEST_SUITE_P(SharedMemoryAFolder, SettingsUnwritableSideFileTest, ::testing::Bool(),
                         [](const auto& info) {
                             return std::string(info.param ? "ExistingFile" : "NewFile");
                         });

}  // namespace
}  // namespace host_settings_test
