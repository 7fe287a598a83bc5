// A scene that asks for more memory than the game may have is refused with a message and a
// failed exit, never an abort: here a prefab copies a 1 MB parameter into 10,000 entities (10 GB)
// under a 1 GB limit on the game's address space.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/program_command.hpp"
#include "support/temp_folder.hpp"

namespace app_test {

#if defined(__SANITIZE_ADDRESS__)
#define BALLGAME_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports the sanitizer through __has_feature. The test is nested because a compiler without
// that macro could not parse the call in the same condition.
#define BALLGAME_ASAN 1
#endif
#endif

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// Builds a JSON array of 100 copies of `each`, with a comma before every copy but the first:
// "[x,x,...,x]".
std::string hundred(const std::string& each) {
    std::string out = "[";
    for (int i = 0; i < 100; ++i) out += (i ? "," : "") + each;
    return out + "]";
}

TEST(SceneMemory, ASceneBeyondTheMemoryLeftIsRefusedNotAborted) {
#ifdef BALLGAME_ASAN
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#endif
    // Looks at the string's first character, so any non-empty emulator setting skips the test.
    if (*BALLGAME_EMULATOR) GTEST_SKIP() << "the emulator needs more address space than the limit";
    testing_support::TempFolder folder("ballgame-memory");
    const fs::path assets = folder.path() / "assets";
    fs::create_directories(assets / "scenes");
    fs::create_directories(assets / "prefabs");
    const fs::path real = fs::path(BALLGAME_SOURCE_DIR) / "assets";
    // Only these are linked; scenes and prefabs are real folders, so the files written below stay
    // out of the source tree.
    for (const char* part : {"audio", "materials.json", "themes.json"})
        fs::create_symlink(real / part, assets / part);
    // Each stream is a temporary, closed at the end of its statement, so the file is complete
    // before the game starts.
    std::ofstream(assets / "prefabs/fat.json")
        << R"({"params": {"s": null}, "entity": {"name": "$s"}})";
    std::ofstream(assets / "prefabs/row.json")
        << R"({"params": {"s": null}, "entity": {"children": )"
        << hundred(R"({"prefab": "fat", "params": {"s": "$s"}})") << "}}";
    std::ofstream(assets / "prefabs/field.json")
        << R"({"params": {"s": null}, "entity": {"children": )"
        << hundred(R"({"prefab": "row", "params": {"s": "$s"}})") << "}}";
    // The megabyte is written once, so the file stays small; the growth comes from expansion: 100
    // rows x 100 entities x 1,048,576 characters.
    std::ofstream(assets / "scenes/fat.json")
        << R"({"name": "Fat", "entities": [{"prefab": "field", "params": {"s": ")"
        << std::string(1 << 20, 'x') << R"("}}]})";

    const fs::path out = folder.path() / "out.txt";
    // ulimit -v counts KiB and binds only the shell started here and its children, not the test
    // process.
    const std::string cmd = "ulimit -v 1000000; SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                            testing_support::ballgameCommand() +
                            " --headless --frames 3 --assets \"" + assets.string() +
                            "\" --data-dir \"" + (folder.path() / "data").string() +
                            "\" --scene Fat > \"" + out.string() + "\" 2>&1";
    const int status = std::system(cmd.c_str());
    std::stringstream output;
    output << std::ifstream(out).rdbuf();
    // A game killed by a signal fails here or, if the shell reports it, below as 128 plus the
    // signal: 134 for SIGABRT.
    ASSERT_TRUE(WIFEXITED(status)) << output.str();
    EXPECT_EQ(WEXITSTATUS(status), 1) << output.str();
    EXPECT_THAT(output.str(), HasSubstr((assets / "scenes/fat.json").string() +
                                        ": the scene is too large to load in the memory left"));
    // The C++ runtime prints this word when an exception goes uncaught.
    EXPECT_THAT(output.str(), Not(HasSubstr("terminate")));
}

}  // namespace
}  // namespace app_test
