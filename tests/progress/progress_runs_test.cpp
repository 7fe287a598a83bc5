// Progress through the real program: it survives a restart, and a player's path from the menu
// through the level-select screen and Level 1 records it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

class ProgressRun : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("ballgame-progress-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // One headless run of the game over the shared data folder; returns the trace's events.
    std::vector<json> run(const std::string& scene, const fs::path& input, int frames) {
        const fs::path trace = dir_ / ("run" + std::to_string(++runs_) + ".jsonl");
        std::string cmd = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") +
                          BALLGAME_BINARY + " --headless --scene \"" + scene + "\"" + " --frames " +
                          std::to_string(frames) + " --trace " + trace.string() + " --data-dir " +
                          (dir_ / "data").string() + " --assets " BALLGAME_SOURCE_DIR "/assets" +
                          " --scenes " BALLGAME_SOURCE_DIR "/tests/scenes";
        if (!input.empty()) cmd += " --input \"" + input.string() + "\"";
        cmd += " > /dev/null 2>&1";
        std::vector<json> events;
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        std::ifstream in(trace);
        std::string line;
        while (std::getline(in, line)) events.push_back(json::parse(line));
        EXPECT_FALSE(events.empty()) << cmd;
        if (!events.empty()) {
            EXPECT_EQ(events.back()["event"], "snapshot");
        }
        return events;
    }
    fs::path writeInput(const std::string& text) {
        const fs::path p = dir_ / ("input" + std::to_string(runs_ + 1) + ".txt");
        std::ofstream(p) << text;
        return p;
    }
    static std::vector<std::string> scenes(const std::vector<json>& events) {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e["event"] == "scene") out.push_back(e["name"]);
        return out;
    }
    static const json* entity(const json& snapshot, const std::string& id) {
        std::vector<const json*> stack;
        for (const auto& e : snapshot["entities"]) stack.push_back(&e);
        while (!stack.empty()) {
            const json* e = stack.back();
            stack.pop_back();
            if (e->value("id", "") == id) return e;
            if (e->contains("children"))
                for (const auto& c : (*e)["children"]) stack.push_back(&c);
        }
        return nullptr;
    }

    fs::path dir_;
    int runs_ = 0;
};

TEST_F(ProgressRun, LevelsSurviveARestart) {
    // First run: choose level 1 with a level button, finish it with Next.
    const auto first =
        run("Test Progress Choose", writeInput("0 click ChooseButton\n2 click NextButton\n"), 5);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(scenes(first),
              (std::vector<std::string>{"Test Progress Choose", "Test Progress Finish",
                                        "Test Progress Landing"}));
    EXPECT_EQ(first.back()["settings"]["level"], 2);
    EXPECT_EQ(first.back()["settings"]["thelevel"], 1);

    // Second run: the level-select screen reads both back at its begin.
    const auto second = run("Main", {}, 3);
    ASSERT_FALSE(second.empty());
    const json& snap = second.back();
    EXPECT_EQ(snap["counters"]["level"], 2);
    EXPECT_EQ(snap["counters"]["thelevel"], 1);
    ASSERT_NE(entity(snap, "lock2"), nullptr);
    EXPECT_EQ((*entity(snap, "lock1"))["active"], false);
    EXPECT_EQ((*entity(snap, "lock2"))["active"], false);
    EXPECT_EQ((*entity(snap, "lock3"))["active"], true);
}

TEST_F(ProgressRun, FreshDataFolderStartsAtLevelOne) {
    const auto events = run("Main", {}, 3);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["counters"]["level"], 1);
    EXPECT_EQ(events.back()["counters"]["thelevel"], 0);
    EXPECT_FALSE(events.back()["settings"].contains("level"));
    EXPECT_FALSE(events.back()["settings"].contains("thelevel"));
}

TEST_F(ProgressRun, MenuToLevelOneAndOn) {
    const fs::path replay = BALLGAME_SOURCE_DIR "/tests/replays/menu-to-level1.txt";
    const auto events = run("Menu", replay, 300);
    ASSERT_FALSE(events.empty());
    const auto loaded = scenes(events);
    ASSERT_GE(loaded.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(loaded.begin(), loaded.begin() + 3),
              (std::vector<std::string>{"Menu", "Main", "Level 1"}));
    bool finished = false;
    for (const auto& e : events)
        if (e["event"] == "log" && e["text"] == "Felicitari") finished = true;
    EXPECT_TRUE(finished) << "the ball reached the goal";
    const json& snap = events.back();
    EXPECT_EQ(snap["settings"]["thelevel"], 1);
    EXPECT_EQ(snap["settings"]["level"], 2);
    EXPECT_EQ(snap["counters"]["level"], 2);
}

}  // namespace
