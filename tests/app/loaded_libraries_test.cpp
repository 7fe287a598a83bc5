// A headless run never loads SDL (nor the sound, window and input libraries SDL links) or the GL
// driver; a run with a window loads them when it opens one. The dynamic loader's own log
// (LD_DEBUG=files) names every library the process mapped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/game_run.hpp"
#include "support/program_command.hpp"
#include "support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

class LoadedLibraries : public testing::Test {
  protected:
    // Runs the game with `args`; returns the loader's log of every process it started, each
    // mapped library as a "file=" line. An empty log means the loader here writes none.
    std::string run(const std::string& args) {
        const fs::path logs = folder_.path() / ("loader" + std::to_string(++runs_));
        fs::create_directory(logs);
        const std::string cmd =  // Mesa keeps allocations of the GL context to the end.
            "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "
            "LD_DEBUG=files LD_DEBUG_OUTPUT='" +
            (logs / "ld").string() + "' " + testing_support::ballgameCommand() + " " + args +
            " --assets " BALLGAME_SOURCE_DIR "/assets --data-dir '" +
            (folder_.path() / "data").string() + "' > '" + (folder_.path() / "out.txt").string() +
            "' 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd << '\n' << read(folder_.path() / "out.txt");
        std::string all;
        for (const auto& e : fs::directory_iterator(logs)) all += read(e.path());
        return all;
    }

    static std::string read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    testing_support::TempFolder folder_{"ballgame-libs"};
    int runs_ = 0;
};

TEST_F(LoadedLibraries, AHeadlessRunMapsNeitherSdlNorGl) {
    // A level played by its replay: coins picked up with their sounds, keys pressed.
    const std::string log = run("--headless --scene \"Level 1\" --frames 400 --input '" +
                                testing_support::GameRun::replay("level01").string() + "'");
    if (log.find("file=") == std::string::npos) GTEST_SKIP() << "the loader here logs nothing";
    EXPECT_NE(log.find("libstdc++"), std::string::npos) << log;
    for (const char* library : {"libSDL2", "libGL", "libEGL", "libasound", "libX11", "libwayland"})
        EXPECT_EQ(log.find(library), std::string::npos) << library << " mapped:\n" << log;
}

TEST_F(LoadedLibraries, AWindowStillLoadsSdlAndDraws) {
    const fs::path png = folder_.path() / "shot.png";
    const std::string log =
        run("--scene \"Level 1\" --frames 2 --width 320 --height 180 --screenshot '" +
            png.string() + "'");
    EXPECT_TRUE(fs::is_regular_file(png));
    if (log.find("file=") == std::string::npos) GTEST_SKIP() << "the loader here logs nothing";
    EXPECT_NE(log.find("libSDL2-2.0.so"), std::string::npos) << log;
}

}  // namespace
