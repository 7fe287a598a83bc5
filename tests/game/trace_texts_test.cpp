// The trace stays valid JSON Lines whatever bytes the game's texts hold.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "host/trace/trace.hpp"
#include "support/temp_folder.hpp"
#include "support/test_game.hpp"

namespace game_test {
namespace {

// A saved record or a log line holding bytes that are not UTF-8 (FF FE) is written with U+FFFD in
// their place, in the events and in the final snapshot, and the trace goes on.
TEST(Trace, TextsThatAreNotUtf8AreWrittenWithReplacementCharacters) {
    testing_support::TempFolder folder("host-trace");
    const auto file = folder.path() / "run.jsonl";
    testing_support::TestGame g;
    host::Trace trace(file);
    ASSERT_TRUE(trace.ok());
    g->setTrace(&trace);
    ASSERT_TRUE(g.settings().setString("save", "<SaveState>\xff\xfe</SaveState>"));
    ASSERT_TRUE(g.load("Test Audio Music"));
    g->log().debug("bad \xff\xfe bytes");
    g->log().debug("after");
    trace.snapshot(g.host());
    g->setTrace(nullptr);
    EXPECT_TRUE(trace.ok()) << trace.failure();

    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_GE(lines.size(), 3u);
    std::vector<std::string> logged;
    for (const auto& l : lines)
        if (l["event"] == "log") logged.push_back(l["text"]);
    EXPECT_EQ(logged, (std::vector<std::string>{"bad \xEF\xBF\xBD\xEF\xBF\xBD bytes", "after"}));
    EXPECT_EQ(lines.back()["event"], "snapshot");
    EXPECT_EQ(lines.back()["settings"]["save"], "<SaveState>\xEF\xBF\xBD\xEF\xBF\xBD</SaveState>");
}

}  // namespace
}  // namespace game_test
