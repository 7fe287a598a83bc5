// A game played in the window (here offscreen, driven by a script) is written by --record in the
// input format, and the recording replays headless to the same result.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "app/lib/input_script.hpp"
#include "host/platform/key_names.hpp"
#include "support/game_run.hpp"
#include "support/program_command.hpp"

namespace app_test {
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

// A recording that cannot be written (a disk that fills up, here a limit on a file's size) fails
// the run, even when the failure shows only as the file is made durable. Twenty thousand stick
// moves make a recording past the limit; the settings store and the output stay below it.
TEST(Record, RecordingOnAFullDiskFailsTheRun) {
    GameRun game;
    std::string moves;
    for (int i = 0; i < 20000; ++i) moves += "1 axis 0.5 " + std::to_string(i % 2) + "\n";
    const auto input = game.dir() / "moves.txt";
    std::ofstream(input) << moves;
    const auto recording = game.dir() / "recorded.txt";
    const std::string cmd =
        std::string(
            "trap '' XFSZ; ASAN_OPTIONS=detect_leaks=0 MESA_SHADER_CACHE_DISABLE=true "
            "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy prlimit --fsize=131072 ") +
        testing_support::ballgameCommand() +
        " --scene \"Level 1\" --frames 3 --assets " BALLGAME_SOURCE_DIR "/assets --input " +
        input.string() + " --record " + recording.string() + " --data-dir " +
        (game.dir() / "data").string() + " > " + (game.dir() / "out.txt").string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream in(game.dir() / "out.txt");
    std::stringstream out;
    out << in.rdbuf();
    EXPECT_NE(out.str().find("--record " + recording.string() +
                             ": cannot be written: " + std::strerror(EFBIG)),
              std::string::npos)
        << out.str();
    EXPECT_FALSE(std::filesystem::exists(recording)) << "half a recording";
    for (const auto& entry : std::filesystem::directory_iterator(game.dir()))
        EXPECT_EQ(entry.path().string().find(".partial"), std::string::npos) << entry.path();
}

// Every key code the window can deliver: the scancode keys, and characters of any layout (the
// whole Basic Multilingual Plane and a few beyond). Each name --record writes reads back the same.
TEST(Record, EveryKeyTheWindowCanReportReplaysUnderItsOwnName) {
    std::vector<SDL_Keycode> keys;
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc)
        keys.push_back(SDL_SCANCODE_TO_KEYCODE(static_cast<SDL_Scancode>(sc)));
    for (SDL_Keycode c = 0; c <= 0xFFFF; ++c) keys.push_back(c);
    for (SDL_Keycode c : {0x10000, 0x1F600, 0x10FFFF}) keys.push_back(c);

    app::InputRecorder recorder;
    std::vector<std::string> names;
    for (size_t i = 0; i < keys.size(); ++i) {
        host::InputEvent e;
        e.type = host::InputEvent::Type::KeyDown;
        e.name = host::platform::keyName(keys[i]);
        names.push_back(e.name);
        recorder.event(static_cast<int64_t>(i), e);
    }
    app::InputScript replay;
    std::string error;
    ASSERT_TRUE(replay.parse(recorder.text(), "recorded.txt", error)) << error;
    ASSERT_EQ(replay.events.size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        const auto& got = replay.events.at(static_cast<int64_t>(i));
        ASSERT_EQ(got.size(), 1u) << "key " << keys[i];
        ASSERT_EQ(got[0].name, names[i]) << "key " << keys[i];
    }
    // The names the game binds stay as they were.
    EXPECT_EQ(host::platform::keyName(SDLK_SPACE), "Space");
    EXPECT_EQ(host::platform::keyName(SDLK_LSHIFT), "LeftShift");
    EXPECT_EQ(host::platform::keyName(SDLK_HASH), "Key35");
}

}  // namespace
}  // namespace app_test
