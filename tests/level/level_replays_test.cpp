// Level 1 replays through the real program: the trace shows what the player would have seen.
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

// Starts the game binary as a separate process, has it play a replay in Level 1 and checks the
// trace file it wrote. SetUp() makes a scratch directory, replay() runs the program and parses the
// trace into events_, and the query helpers read only from there. replay() therefore has to come
// first, and once per test, because it appends to events_ without clearing it. TearDown() deletes
// the directory with the trace in it.
class LevelReplay : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        dir_ = fs::temp_directory_path() / ("ballgame-level-replay-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs tests/replays/<name>.txt in Level 1 and reads back the trace, one event per line.
    void replay(const std::string& name) {
        const fs::path trace = dir_ / (name + ".jsonl");
        // The SDL variables let the program run without a display or a sound device. The scene
        // name is quoted for the shell because it contains a space. The program's own output is
        // discarded, so a failed run reports only the command.
        const std::string cmd = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") +
                                BALLGAME_BINARY + " --headless --scene \"Level 1\" --input " +
                                BALLGAME_SOURCE_DIR "/tests/replays/" + name + ".txt --trace " +
                                trace.string() + " --data-dir " + (dir_ / "data").string() +
                                " --assets " BALLGAME_SOURCE_DIR "/assets > /dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        std::ifstream in(trace);
        std::string line;
        while (std::getline(in, line)) events_.push_back(json::parse(line));
        ASSERT_FALSE(events_.empty());
        // snapshot() returns the last event without looking at its kind, so the trace must end
        // with a snapshot.
        ASSERT_EQ(events_.back()["event"], "snapshot");
    }
    std::vector<json> named(const std::string& event) const {
        std::vector<json> out;
        for (const auto& e : events_)
            if (e["event"] == event) out.push_back(e);
        return out;
    }
    size_t logged(const std::string& text) const {
        size_t n = 0;
        for (const auto& e : named("log"))
            if (e["text"] == text) ++n;
        return n;
    }
    const json& snapshot() const { return events_.back(); }
    // The snapshot's entity with this scene id, searched through children; null if absent.
    const json* entity(const std::string& id) const {
        // Depth-first walk with an explicit stack. The stack and the result point into events_, so
        // they stay valid only while events_ is left unchanged.
        std::vector<const json*> stack;
        for (const auto& e : snapshot()["entities"]) stack.push_back(&e);
        while (!stack.empty()) {
            const json* e = stack.back();
            stack.pop_back();
            // An entity without an id reads as an empty string here instead of throwing.
            if (e->value("id", "") == id) return e;
            if (e->contains("children"))
                for (const auto& c : (*e)["children"]) stack.push_back(&c);
        }
        return nullptr;
    }
    fs::path dir_;
    std::vector<json> events_;
};

TEST_F(LevelReplay, GoalIsReached) {
    replay("level1-goal");
    EXPECT_GE(logged("Felicitari"), 1u);
    EXPECT_EQ(snapshot()["scene"], "Level 1");
}

TEST_F(LevelReplay, CoinIsCollected) {
    replay("level1-coin");
    const auto sounds = named("sound");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["clip"], "coin.wav");
    EXPECT_EQ(snapshot()["counters"]["Coins"], 1);
    EXPECT_EQ(snapshot()["counters"]["theScore"], 0);
    // The lookup covers nested children too, so null means the coin is nowhere in the snapshot.
    EXPECT_EQ(entity("coin1"), nullptr) << "the taken coin is gone";
    EXPECT_NE(entity("coin2"), nullptr);
    ASSERT_NE(entity("levelHud/coins"), nullptr);
    EXPECT_EQ((*entity("levelHud/coins"))["text"], "Collected : 1");
    EXPECT_EQ((*entity("levelHud/score"))["text"], "Collected: 0");
}

TEST_F(LevelReplay, FallIntoHazardBringsBallBackToStart) {
    replay("level1-hazard");
    EXPECT_EQ(named("vibrate").size(), 1u);
    EXPECT_EQ(logged("vibrez"), 1u);
    const json& ball = *entity("ball");
    const json& point = *entity("respawn");
    EXPECT_NEAR(ball["position"][0].get<double>(), point["position"][0].get<double>(), 0.3);
    EXPECT_NEAR(ball["position"][1].get<double>(), 0.5, 0.05) << "resting on the ground";
    EXPECT_NEAR(ball["position"][2].get<double>(), point["position"][2].get<double>(), 0.3);
    // The camera came back with it.
    const json& camera = *entity("camera");
    // For a ball at rest at 0.5 this expects 7.0, give or take 0.001.
    EXPECT_NEAR(camera["position"][1].get<double>(), ball["position"][1].get<double>() + 6.5, 1e-3);
}

}  // namespace
