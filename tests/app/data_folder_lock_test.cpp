// Two games on one data folder: the second would keep stale copies of the record and the unlocked
// level and write them back over the first's progress, so it is refused at its start (exit 1, the
// folder named) and leaves the folder as it was; the lock goes with the game that held it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/program_command.hpp"
#include "support/temp_folder.hpp"

namespace app_test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

std::string gameCommand(const fs::path& dataDir, const std::string& args, const fs::path& out) {
    return "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy exec " +
           testing_support::ballgameCommand() +
           " --headless --assets " BALLGAME_SOURCE_DIR "/assets --data-dir '" + dataDir.string() +
           "' " + args + " > '" + out.string() + "' 2>&1";
}

std::string readText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A game left running in the background until killed.
class BackgroundGame {
  public:
    explicit BackgroundGame(const std::string& command) {
        pid_ = fork();
        if (pid_ == 0) {
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~BackgroundGame() { kill(); }
    BackgroundGame(const BackgroundGame&) = delete;
    BackgroundGame& operator=(const BackgroundGame&) = delete;

    bool running() { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }
    // SIGKILL, as the system ends a game: no destructor runs, no file is closed by the game.
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
};

int runGame(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DataFolderLock, SecondGameOnAFolderIsRefusedUntilTheFirstEnds) {
    testing_support::TempFolder folder;
    const fs::path data = folder.path() / "data";
    // Long enough to outlast the test by far; it is killed at the end.
    BackgroundGame first(gameCommand(data, "--frames 100000000", folder.path() / "first.txt"));
    // The store's write-ahead log is there while the first game has it open, and the folder's lock
    // is taken before that. An emulated game may take a while to get there.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!fs::exists(data / "settings.db-wal") && first.running() &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(first.running()) << readText(folder.path() / "first.txt");
    ASSERT_TRUE(fs::exists(data / "settings.db-wal"));
    const std::string before = readText(data / "settings.db");

    const fs::path out = folder.path() / "second.txt";
    EXPECT_EQ(runGame(gameCommand(data, "--frames 5 --scene 'Level 1'", out)), 1);
    EXPECT_THAT(readText(out),
                HasSubstr("--data-dir " + data.string() + " is in use by another running game"));
    EXPECT_EQ(readText(data / "settings.db"), before);
    EXPECT_TRUE(first.running());

    first.kill();
    EXPECT_EQ(runGame(gameCommand(data, "--frames 5 --scene 'Level 1'", out)), 0) << readText(out);
}

}  // namespace
}  // namespace app_test
