// The data folder's lock: one holder at a time, let go of with its holder, and a lock file that is
// not a plain file of the folder's own refused rather than followed.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "host/platform/folder_lock.hpp"
#include "support/temp_folder.hpp"

namespace host_platform_test {
namespace {

namespace fs = std::filesystem;
using host::platform::FolderLock;

TEST(FolderLockTest, OneHolderAtATime) {
    testing_support::TempFolder folder;
    std::string error;
    auto first = std::make_unique<FolderLock>();
    ASSERT_TRUE(first->acquire(folder.path(), error)) << error;
    EXPECT_TRUE(first->held());

    // flock is per open file, so a second lock in this very process is refused as another's is.
    FolderLock second;
    EXPECT_FALSE(second.acquire(folder.path(), error));
    EXPECT_FALSE(second.held());
    EXPECT_NE(error.find("is in use by another running game"), std::string::npos) << error;
    EXPECT_NE(error.find((folder.path() / FolderLock::kFileName).string()), std::string::npos)
        << error;

    first.reset();
    error.clear();
    EXPECT_TRUE(second.acquire(folder.path(), error)) << error;
    EXPECT_TRUE(second.held());
}

struct ForeignLockFile {
    const char* name;
    void (*plant)(const fs::path& lockFile, const fs::path& elsewhere);
};
void PrintTo(const ForeignLockFile& c, std::ostream* os) {
    *os << c.name;
}

class FolderLockForeignFileTest : public ::testing::TestWithParam<ForeignLockFile> {};

TEST_P(FolderLockForeignFileTest, IsRefusedAndNothingIsMadeElsewhere) {
    testing_support::TempFolder folder;
    const fs::path lockFile = folder.path() / FolderLock::kFileName;
    const fs::path elsewhere = folder.path() / "elsewhere";
    GetParam().plant(lockFile, elsewhere);
    FolderLock lock;
    std::string error;
    EXPECT_FALSE(lock.acquire(folder.path(), error));
    EXPECT_NE(error.find("cannot make the lock file '" + lockFile.string() + "'"),
              std::string::npos)
        << error;
    EXPECT_FALSE(fs::exists(elsewhere));
}

INSTANTIATE_TEST_SUITE_P(
    Planted, FolderLockForeignFileTest,
    ::testing::Values(ForeignLockFile{"LinkToAFileNotThere",
                                      [](const fs::path& lockFile, const fs::path& elsewhere) {
                                          fs::create_symlink(elsewhere, lockFile);
                                      }},
                      ForeignLockFile{"Folder",
                                      [](const fs::path& lockFile, const fs::path&) {
                                          fs::create_directory(lockFile);
                                      }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace host_platform_test
