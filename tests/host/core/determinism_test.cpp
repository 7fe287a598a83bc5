// The real program, run twice on the same replay, writes the same trace byte for byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace host_core_test {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs the binary on Level 1 with the goal replay; each run gets its own empty data folder.
std::string runGoalReplay(const fs::path& dir, const std::string& tag) {
    const fs::path trace = dir / (tag + ".jsonl");
    const std::string cmd = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") +
                            BALLGAME_BINARY + " --headless --scene \"Level 1\" --input " +
                            BALLGAME_SOURCE_DIR "/tests/replays/level1-goal.txt --trace " +
                            trace.string() + " --data-dir " + (dir / ("data-" + tag)).string() +
                            " --assets " BALLGAME_SOURCE_DIR "/assets > /dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return readAll(trace);
}

const nlohmann::json* findId(const nlohmann::json& entities, const std::string& id) {
    for (const auto& e : entities) {
        if (e.value("id", "") == id) return &e;
        if (e.contains("children"))
            if (const auto* hit = findId(e["children"], id)) return hit;
    }
    return nullptr;
}

TEST(Determinism, TwoRunsOfTheGoalReplayWriteIdenticalTraces) {
    const fs::path dir =
        fs::temp_directory_path() / ("ballgame-host-determinism-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string first = runGoalReplay(dir, "one");
    const std::string second = runGoalReplay(dir, "two");
    fs::remove_all(dir);
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first == second) << "the traces differ";

    std::istringstream lines(first);
    std::string line;
    nlohmann::json last;
    bool congratulated = false;
    while (std::getline(lines, line)) {
        last = nlohmann::json::parse(line);
        if (last["event"] == "log" && last["text"] == "Felicitari") congratulated = true;
    }
    EXPECT_TRUE(congratulated);
    ASSERT_EQ(last["event"], "snapshot");
    EXPECT_EQ(last["scene"], "Level 1");
    const nlohmann::json* panel = findId(last["entities"], "hud/panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ((*panel)["active"], true);
}

}  // namespace
}  // namespace host_core_test
