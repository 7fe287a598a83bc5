// The real program's start: the first scene it opens, and command-line mistakes that stop it
// before any frame runs, with a non-zero exit and a message that names what was wrong.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/program_command.hpp"
#include "support/temp_folder.hpp"

namespace app_test {
namespace {

using ::testing::HasSubstr;

struct Outcome {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

class CommandLine : public ::testing::Test {
  protected:
    // Runs the program headless in the test's folder with `args` after the common ones.
    Outcome runProgram(const std::string& args) {
        return runWithTrace(trace().string(), "--headless --frames 5 " + args);
    }
    Outcome runWithTrace(const std::string& traceFile, const std::string& args) {
        return runIn("", traceFile, args);
    }
    // `env` goes before the program (e.g. "env -u SDL_VIDEODRIVER"). The player's home is a folder
    // of the test's own, so a run that falls back to the default data folder shows it there.
    Outcome runIn(const std::string& env, const std::string& traceFile, const std::string& args,
                  const std::string& shellFirst = "") {
        const std::filesystem::path out = folder_.path() / "out.txt";
        const std::string cmd = shellFirst + "HOME=\"" + home().string() + "\" XDG_DATA_HOME=\"" +
                                (home() / "share").string() +
                                "\" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + env + " " +
                                testing_support::ballgameCommand() + " --assets " +
                                BALLGAME_SOURCE_DIR "/assets --trace \"" + traceFile + "\" " +
                                args + " > \"" + out.string() + "\" 2>&1";
        const int status = std::system(cmd.c_str());
        Outcome o;
        if (WIFEXITED(status)) o.exitCode = WEXITSTATUS(status);
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        o.output = text.str();
        return o;
    }
    std::filesystem::path home() const { return folder_.path() / "home"; }
    std::filesystem::path dataDir() const { return folder_.path() / "data"; }
    std::filesystem::path trace() const { return folder_.path() / "run.jsonl"; }
    // Events of a kind in the run's trace ("scene", "snapshot"); a refused start writes none.
    int traced(const std::string& event) {
        std::ifstream in(trace());
        std::string line;
        int n = 0;
        while (std::getline(in, line))
            if (line.find("\"event\":\"" + event + "\"") != std::string::npos) ++n;
        return n;
    }
    testing_support::TempFolder folder_{"ballgame-cli"};
};

TEST_F(CommandLine, GoodStartRunsItsFrames) {
    const Outcome o = runProgram("--scene \"Level 1\" --data-dir \"" + dataDir().string() + "\"");
    EXPECT_EQ(o.exitCode, 0) << o.output;
    EXPECT_EQ(traced("scene"), 1);
    EXPECT_EQ(traced("snapshot"), 1);
}

TEST_F(CommandLine, WithoutASceneTheGameOpensOnTheMenu) {
    const Outcome o = runProgram("--data-dir \"" + dataDir().string() + "\"");
    EXPECT_EQ(o.exitCode, 0) << o.output;
    std::ifstream in(trace());
    std::string first;
    std::getline(in, first);
    EXPECT_THAT(first, HasSubstr("\"event\":\"scene\",\"name\":\"Menu\""));
}

TEST_F(CommandLine, UnknownSceneExitsNonZeroNamingTheScene) {
    const Outcome o = runProgram("--scene \"Level 99\" --data-dir \"" + dataDir().string() + "\"");
    EXPECT_NE(o.exitCode, 0);
    EXPECT_THAT(o.output, HasSubstr("--scene: no scene named \"Level 99\""));
    EXPECT_EQ(traced("scene"), 0);
    EXPECT_EQ(traced("snapshot"), 0);
}

// A broken scene file is said at start-up, on standard error and in the trace, and a scene asked
// for that only it could have held is refused with its fault, not as a mistyped name.
TEST_F(CommandLine, BrokenSceneFilesAreReportedAtStartAndWhenTheirSceneIsAskedFor) {
    const auto scenes = folder_.path() / "scenes";
    std::filesystem::create_directories(scenes);
    std::ofstream(scenes / "cave.json") << "{\"name\": \"Cave\",\n \"entities\": [,]}\n";
    const std::string fault = (scenes / "cave.json").string() + ":2:15: not valid JSON";
    const std::string common =
        "--data-dir \"" + dataDir().string() + "\" --scenes \"" + scenes.string() + "\" ";

    Outcome o = runProgram(common + "--scene \"Level 1\"");
    EXPECT_EQ(o.exitCode, 0) << o.output;
    EXPECT_THAT(o.output, HasSubstr("error: " + fault));
    std::ifstream in(trace());
    std::string line;
    std::vector<std::string> errors;
    while (std::getline(in, line))
        if (const auto j = nlohmann::json::parse(line); j["event"] == "error")
            errors.push_back(j["text"]);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr(fault));

    o = runProgram(common + "--scene Cave");
    EXPECT_NE(o.exitCode, 0);
    EXPECT_THAT(o.output, HasSubstr("--scene: no scene named \"Cave\"; the broken file that may "
                                    "hold it: " +
                                    fault));
    EXPECT_EQ(traced("scene"), 0);
}

TEST_F(CommandLine, DataDirThatIsAFileExitsNonZeroAndSaysSo) {
    const auto file = folder_.write("not-a-folder", "plain text\n");
    const Outcome o = runProgram("--scene \"Level 1\" --data-dir \"" + file.string() + "\"");
    EXPECT_NE(o.exitCode, 0);
    EXPECT_THAT(o.output, HasSubstr("--data-dir " + file.string()));
    EXPECT_THAT(o.output, HasSubstr("is not a folder"));
    EXPECT_EQ(traced("scene"), 0);
    EXPECT_EQ(traced("snapshot"), 0);
    // The file is left as it was.
    std::ifstream in(file);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "plain text");
}

TEST_F(CommandLine, BadInputLineExitsNonZeroNamingFileAndLine) {
    const auto input = folder_.write("moves.txt",
                                     "# a replay\n"
                                     "0 axis 0 1\n"
                                     "\n"
                                     "12 jmup\n"
                                     "20 press JumpButton\n");
    const Outcome o = runProgram("--scene \"Level 1\" --data-dir \"" + dataDir().string() +
                                 "\" --input \"" + input.string() + "\"");
    EXPECT_NE(o.exitCode, 0);
    EXPECT_THAT(o.output, HasSubstr(input.string() + ":4: unknown verb 'jmup'"));
    EXPECT_EQ(traced("scene"), 0);
    EXPECT_EQ(traced("snapshot"), 0);
    EXPECT_FALSE(std::filesystem::exists(dataDir())) << "refused before the settings were opened";
}

struct Refused {
    const char* name;
    const char* env;   // before the program
    const char* args;  // after --assets and --trace; {data} stands for a data folder of the test's
    const char* message;
};

void PrintTo(const Refused& r, std::ostream* os) {
    *os << r.name;
}

class RefusedStart : public CommandLine, public ::testing::WithParamInterface<Refused> {};

// Each is refused before any frame, with a message that says what to change, and leaves the
// player's own data folder alone.
TEST_P(RefusedStart, SaysWhyAndTouchesNoData) {
    const Refused& r = GetParam();
    std::string args = r.args;
    if (const auto at = args.find("{data}"); at != std::string::npos)
        args.replace(at, 6, "\"" + dataDir().string() + "\"");
    const Outcome o = runIn(r.env, trace().string(), args);
    EXPECT_NE(o.exitCode, 0) << o.output;
    EXPECT_THAT(o.output, HasSubstr(r.message));
    EXPECT_EQ(traced("scene"), 0);
    EXPECT_FALSE(std::filesystem::exists(home())) << "the default data folder was opened";
}

INSTANTIATE_TEST_SUITE_P(
    App, RefusedStart,
    ::testing::Values(
        Refused{"EmptyDataDir", "", "--headless --data-dir \"\"",
                "--data-dir: the folder name is empty"},
        Refused{"InputThatNeverEnds", "", "--headless --input /dev/zero",
                "/dev/zero: not a regular file"},
        Refused{"MistypedOption", "", "--headless --scnee Menu",
                "--scnee: no such option; did you mean --scene?"},
        Refused{"MistypedScene", "", "--headless --data-dir {data} --scene \"Levle 1\"",
                "--scene: no scene named \"Levle 1\"; did you mean \"Level 1\"?"},
        Refused{"ScreenshotWithoutFrames", "", "--screenshot shot.png",
                "--screenshot needs --frames N"},
        Refused{"RecordHeadless", "", "--headless --record rec.txt --data-dir {data}",
                "--record writes the input of a game played in the window, so it cannot go "
                "with --headless"},
        // A number CLI11 alone would take: NaN passes a range check, and too big a whole
        // number is clamped to the type's largest.
        Refused{"FpsNaN", "", "--headless --fps nan --data-dir {data}",
                "--fps: 'nan' is not a number from 1 to 10000"},
        Refused{"FpsInHex", "", "--headless --fps 0x3c --data-dir {data}",
                "--fps: '0x3c' is not a number"},
        Refused{"FramesPastTheLargest", "", "--headless --frames 9223372036854775808",
                "--frames: '9223372036854775808' is not a whole number from 1 to "
                "9223372036854775807"},
        Refused{"FramesInHex", "", "--headless --frames 0x10", "--frames: '0x10' is not"},
        Refused{"SeedPastTheLargest", "", "--headless --seed 18446744073709551616",
                "--seed: '18446744073709551616' is not a whole number from 0 to "
                "18446744073709551615"},
        Refused{"SeedBelowZero", "", "--headless --seed -1", "--seed: '-1' is not"},
        Refused{"MaxPixelRatioNaN", "", "--max-pixel-ratio nan --frames 5",
                "--max-pixel-ratio: 'nan' is not a number from 0.5 to 4"},
        Refused{"RenderScaleNotANumber", "", "--render-scale nan --frames 5",
                "--render-scale: not a number from 0.25 to 1: nan"},
        Refused{"RenderScaleTooSmall", "", "--render-scale 0.2 --frames 5",
                "--render-scale: not a number from 0.25 to 1: 0.2"},
        Refused{"RenderScaleAboveOne", "", "--render-scale 1.5 --frames 5",
                "--render-scale: not a number from 0.25 to 1: 1.5"},
        Refused{"NoDisplay",
                "env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR",
                "--frames 5", "no display to show a window on"}),
    [](const ::testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

// A trace that cannot be written (a disk that fills up, here a limit on a file's size) ends the
// run with a message and a failed exit. The benchmark layout's snapshot passes the limit, the
// settings store and the program's output stay well below it.
TEST_F(CommandLine, TraceOnAFullDiskFailsTheRun) {
    const Outcome o = runIn("prlimit --fsize=131072", trace().string(),
                            "--headless --frames 5 --scenes " BALLGAME_SOURCE_DIR
                            "/bench/scenes --scene \"Bench 400\" --data-dir \"" +
                                dataDir().string() + "\"",
                            "trap '' XFSZ; ");
    EXPECT_EQ(o.exitCode, 1) << o.output;
    EXPECT_THAT(o.output, HasSubstr("--trace " + trace().string() +
                                    ": cannot be written: " + std::strerror(EFBIG)));
}

struct Output {
    const char* name;
    const char* args;  // {out} stands for the target; a trace's is given as every run's is
    const char* kind;
};

void PrintTo(const Output& o, std::ostream* os) {
    *os << o.name;
}

class OutputNotAFile : public CommandLine, public ::testing::WithParamInterface<Output> {};

// Every file the game writes is refused before the game starts when its name holds something
// else than a regular file, and that thing is left as it was: a pipe is not turned into a file,
// a link is neither followed nor replaced.
TEST_P(OutputNotAFile, IsRefusedBeforeTheGameAndLeftAlone) {
    namespace fs = std::filesystem;
    const Output& p = GetParam();
    const fs::path victim = folder_.write("victim.txt", "precious\n");
    for (const char* kind : {"pipe", "folder", "link"}) {
        const fs::path target = folder_.path() / (std::string("out-") + kind);
        if (kind == std::string("pipe")) {
            ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
        } else if (kind == std::string("folder")) {
            fs::create_directory(target);
        } else {
            fs::create_symlink(victim, target);
        }
        const auto before = fs::symlink_status(target).type();
        std::string args = p.args;
        if (const auto at = args.find("{out}"); at != std::string::npos)
            args.replace(at, 5, "\"" + target.string() + "\"");
        args += " --scene \"Level 1\" --data-dir \"" + dataDir().string() + "\"";
        const bool isTrace = std::string(p.name) == "Trace";
        const Outcome o =
            isTrace ? runWithTrace(target.string(), args) : runIn("", trace().string(), args);
        EXPECT_EQ(o.exitCode, 1) << kind << ": " << o.output;
        EXPECT_THAT(o.output, HasSubstr(std::string(p.kind) + " " + target.string() +
                                        ": cannot be written: it is a"))
            << kind;
        EXPECT_EQ(fs::symlink_status(target).type(), before) << kind;
        EXPECT_FALSE(fs::exists(dataDir())) << kind << ": the game started";
    }
    std::ifstream in(victim);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "precious");
    for (const auto& entry : fs::directory_iterator(folder_.path()))
        EXPECT_EQ(entry.path().string().find(".partial"), std::string::npos) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(
    App, OutputNotAFile,
    ::testing::Values(Output{"Trace", "--headless --frames 5", "--trace"},
                      Output{"Screenshot", "--frames 5 --screenshot {out}", "--screenshot"},
                      Output{"Record", "--frames 5 --record {out}", "--record"}),
    [](const ::testing::TestParamInfo<Output>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app_test
