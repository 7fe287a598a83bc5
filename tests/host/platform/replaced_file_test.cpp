// A file replaced whole: the target changes only as the new file takes its name, nothing placed
// at the target or beside it is written through, and a failed write leaves no trace.
#include "host/platform/replaced_file.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.hpp"

namespace host_platform_test {
namespace {

namespace fs = std::filesystem;
using host::platform::ReplacedFile;
using Shown = ReplacedFile::Shown;

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ReplacedFileTest : public ::testing::Test {
  protected:
    // The names in the folder, so that a test sees a temporary file left behind.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(dir_))
            out.push_back(entry.path().filename());
        std::sort(out.begin(), out.end());
        return out;
    }
    testing_support::TempFolder folder_{"replaced-file"};
    const fs::path dir_ = folder_.path();
};

TEST_F(ReplacedFileTest, TheOldFileStandsUntilTheNewOneIsWhole) {
    const auto file = folder_.write("out.txt", "old\n");
    {
        ReplacedFile out;
        ASSERT_TRUE(out.open(file)) << out.failure();
        ASSERT_TRUE(out.write(std::string(40000, 'x')));  // past the buffer
        ASSERT_TRUE(out.write("\nend\n"));
        EXPECT_EQ(readAll(file), "old\n");
        ASSERT_TRUE(out.commit()) << out.failure();
    }
    EXPECT_EQ(readAll(file), std::string(40000, 'x') + "\nend\n");
    EXPECT_EQ(names(), std::vector<std::string>{"out.txt"});

    // Given up before the commit: the old file as it was, nothing beside it.
    {
        ReplacedFile out;
        ASSERT_TRUE(out.open(file));
        ASSERT_TRUE(out.write("never shown"));
        ASSERT_TRUE(out.flush());
    }
    EXPECT_EQ(readAll(file), std::string(40000, 'x') + "\nend\n");
    EXPECT_EQ(names(), std::vector<std::string>{"out.txt"});
}

// A trace is read as it grows and after a game that died: it holds what was flushed.
TEST_F(ReplacedFileTest, AFileShownAsWrittenTakesTheNameAtOnce) {
    const auto file = folder_.write("trace.jsonl", "an older run\n");
    {
        ReplacedFile out;
        ASSERT_TRUE(out.open(file, Shown::AsWritten)) << out.failure();
        EXPECT_EQ(readAll(file), "");
        ASSERT_TRUE(out.write("line 1\n"));
        ASSERT_TRUE(out.flush());
        EXPECT_EQ(readAll(file), "line 1\n");
        ASSERT_TRUE(out.write("line 2\n"));
        ASSERT_TRUE(out.flush());
    }
    EXPECT_EQ(readAll(file), "line 1\nline 2\n");
    EXPECT_EQ(names(), std::vector<std::string>{"trace.jsonl"});
}

struct Target {
    const char* name;
    const char* reason;
    // Makes the thing at `path` in `dir`; checked unchanged afterwards.
    std::function<void(const fs::path& dir, const fs::path& path)> make;
};

void PrintTo(const Target& t, std::ostream* os) {
    *os << t.name;
}

class RefusedTarget : public ReplacedFileTest, public ::testing::WithParamInterface<Target> {};

// Each is refused whichever way the file would be shown, and left as it was: a link is not
// followed, not even to a plain file, nor replaced.
TEST_P(RefusedTarget, IsLeftAsItWas) {
    const fs::path target = dir_ / "target";
    GetParam().make(dir_, target);
    const auto before = fs::symlink_status(target).type();
    for (Shown shown : {Shown::WhenDone, Shown::AsWritten}) {
        ReplacedFile out;
        EXPECT_FALSE(out.open(target, shown));
        EXPECT_EQ(out.failure(),
                  std::string("it is ") + GetParam().reason + ", not a regular file");
        EXPECT_FALSE(out.write("x"));
        EXPECT_FALSE(out.commit());
        EXPECT_EQ(ReplacedFile::refusal(target), out.failure());
    }
    EXPECT_EQ(fs::symlink_status(target).type(), before);
    if (fs::exists(dir_ / "victim")) {
        EXPECT_EQ(readAll(dir_ / "victim"), "precious\n");
    }
    for (const auto& name : names()) EXPECT_EQ(name.find(".partial"), std::string::npos) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Platform, RefusedTarget,
    ::testing::Values(Target{"Folder", "a folder",
                             [](const fs::path&, const fs::path& p) { fs::create_directory(p); }},
                      Target{"Pipe", "a pipe",
                             [](const fs::path&, const fs::path& p) {
                                 ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
                             }},
                      Target{"LinkToAFile", "a symbolic link",
                             [](const fs::path& dir, const fs::path& p) {
                                 std::ofstream(dir / "victim") << "precious\n";
                                 fs::create_symlink(dir / "victim", p);
                             }},
                      Target{"LinkToNowhere", "a symbolic link",
                             [](const fs::path& dir, const fs::path& p) {
                                 fs::create_symlink(dir / "made-through-the-link", p);
                             }}),
    [](const ::testing::TestParamInfo<Target>& info) { return std::string(info.param.name); });

TEST_F(ReplacedFileTest, AMissingFolderIsNamed) {
    ReplacedFile out;
    EXPECT_FALSE(out.open(dir_ / "nowhere" / "out.txt"));
    EXPECT_EQ(out.failure(), "no folder " + (dir_ / "nowhere").string());
    const auto file = folder_.write("plain", "x");
    EXPECT_EQ(ReplacedFile::refusal(file / "out.txt"), "Not a directory");
    EXPECT_EQ(ReplacedFile::refusal("relative-name-here"), "");
}

// A disk that fills up (a file size limit, SIGXFSZ ignored, so the write fails with EFBIG): the
// failure is told at the write or at the commit, and the old file stays whole.
TEST_F(ReplacedFileTest, ADiskThatFillsUpLeavesTheOldFile) {
    const auto file = folder_.write("shot.png", "old picture");
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bool wrote = true, committed = true;
    std::string failure;
    {
        ReplacedFile big;  // fails as the buffer goes out
        wrote = big.open(file) && big.write(std::string(100000, 'p'));
        ReplacedFile fits;  // all in the buffer: fails only at the commit
        committed = fits.open(file) && fits.write(std::string(5000, 'p')) && fits.commit();
        failure = fits.failure();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(wrote);
    EXPECT_FALSE(committed);
    EXPECT_EQ(failure, std::strerror(EFBIG));
    EXPECT_EQ(readAll(file), "old picture");
    EXPECT_EQ(names(), std::vector<std::string>{"shot.png"});
}

}  // namespace
}  // namespace host_platform_test
