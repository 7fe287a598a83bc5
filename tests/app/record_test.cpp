// A game played in the window (here offscreen, driven by a script) is written by --record in the
// input format, and the recording replays headless to the same result.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/game_run.hpp"
#include "support/program_command.hpp"

namespace {

using testing_support::GameRun;

TEST(Record, WindowedGameReplaysHeadlessToTheSameGoalFrame) {
    GameRun game;
    const auto recording = game.dir() / "recorded.txt";
    const auto windowTrace = game.dir() / "window.jsonl";
    // Mesa keeps allocations of the GL context to the end of the process.
    const std::string cmd =
        std::string(
            "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") +
        testing_support::ballgameCommand() +
        " --scene \"Level 1\" --frames 200 --assets " BALLGAME_SOURCE_DIR "/assets --input " +
        GameRun::replay("level1-goal").string() + " --record " + recording.string() + " --trace " +
        windowTrace.string() + " --data-dir " + (game.dir() / "window-data").string() +
        " > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    std::ifstream in(recording);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("0 axis 0 1"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("0 dt "), std::string::npos) << text.str();

    testing_support::Trace window;
    {
        std::ifstream t(windowTrace);
        std::string line;
        while (std::getline(t, line)) window.events.push_back(testing_support::json::parse(line));
    }
    const auto replayed = game.run("Level 1", recording, 200);
    const auto goalFrame = [](const testing_support::Trace& t) {
        for (const auto& e : t.named("log"))
            if (e["text"] == "Felicitari") return e["frame"].get<int>();
        return -1;
    };
    ASSERT_GT(goalFrame(window), 0);
    EXPECT_EQ(goalFrame(replayed), goalFrame(window));
}

}  // namespace
