// The trace stays valid JSON Lines whatever bytes the game's texts hold.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ballgame/engine/ui/ui_components.hpp"
#include "host/core/traced_host.hpp"
#include "host/scene/engine_key_maker.hpp"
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
    trace.snapshot(host::TracedHost(g.host()));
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

// A component the trace writer knows nothing of, writing one field at the order it is given.
class Stamp : public host::Component {
  public:
    Stamp(int order, std::string key) : order_(order), key_(std::move(key)) {}
    int traceOrder() const override { return order_; }
    void writeTrace(nlohmann::ordered_json& j) const override { j[key_] = order_; }

  private:
    int order_;
    std::string key_;
};

// Components write themselves into the snapshot by their order, not the order they were added
// in, and of two of one order only the first writes.
TEST(Trace, ComponentsWriteThemselvesByTheirOrderAndTheFirstOfAnOrderWins) {
    testing_support::TempFolder folder("host-trace");
    const auto file = folder.path() / "run.jsonl";
    testing_support::TestGame g;
    ASSERT_TRUE(g.load("Test Audio Music"));
    host::Entity& e = g->createEntity("Stamped");
    e.addComponent(host::EngineKeyMaker::key(), std::make_unique<Stamp>(30, "late"));
    g->add<host::TextLabel>(e).text = "hi";
    e.addComponent(host::EngineKeyMaker::key(), std::make_unique<Stamp>(5, "early"));
    e.addComponent(host::EngineKeyMaker::key(), std::make_unique<Stamp>(5, "second"));
    e.addComponent(host::EngineKeyMaker::key(), std::make_unique<Stamp>(0, "never"));
    {
        host::Trace trace(file);
        trace.snapshot(host::TracedHost(g.host()));
    }
    std::ifstream in(file);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    const auto snapshot = nlohmann::ordered_json::parse(line);
    const nlohmann::ordered_json* stamped = nullptr;
    for (const auto& x : snapshot["entities"])
        if (x["name"] == "Stamped") stamped = &x;
    ASSERT_NE(stamped, nullptr);
    std::vector<std::string> keys;
    for (const auto& [key, value] : stamped->items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "active", "position", "euler", "scale",
                                              "early", "text", "late"}));
    EXPECT_EQ((*stamped)["text"], "hi");
}

}  // namespace
}  // namespace game_test
