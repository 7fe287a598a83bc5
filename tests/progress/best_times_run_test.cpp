// Best finishes through the real program: a finish is kept when it beats the stored one, the
// completion panel tells both, and the level-select tiles show the marks and times read back.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "ballgame/engine/settings/settings_store.hpp"
#include "progress/best_record.hpp"
#include "support/game_run.hpp"

namespace progress_test {
namespace {

namespace fs = std::filesystem;
using testing_support::json;
using testing_support::Trace;

constexpr const char* kLevel = "Test Progress Best";
constexpr const char* kKey = "best.Test Progress Best";

class BestTimesRun : public ::testing::Test {
  protected:
    fs::path data() const { return run_.dir() / "data"; }
    // Entries put in the data folder's store before the run, as an earlier run would leave them.
    void seed(const std::map<std::string, std::string>& strings,
              const std::map<std::string, int32_t>& ints = {}) {
        std::string error;
        auto store = host::SettingsStore::open(data(), error);
        ASSERT_TRUE(store) << error;
        for (const auto& [k, v] : strings) ASSERT_TRUE(store->setString(k, v));
        for (const auto& [k, v] : ints) ASSERT_TRUE(store->setInt(k, v));
    }
    Trace run(const std::string& scene, const std::string& input, int frames) {
        const fs::path in = run_.dir() / ("input" + std::to_string(++inputs_) + ".txt");
        std::ofstream(in) << input;
        testing_support::RunArgs a;
        a.scene = scene;
        a.input = in;
        a.frames = frames;
        a.testScenes = true;
        return run_.run(a);
    }
    // The ball rolls straight through the coin into the goal.
    Trace finish() { return run(kLevel, "0 axis 0 1\n", 120); }

    // The frame of the n-th arrival at the goal, from the trace.
    static int64_t arrival(const Trace& t, size_t n = 0) {
        size_t seen = 0;
        for (const auto& e : t.named("log"))
            if (e["text"] == "Felicitari" && seen++ == n) return e["frame"];
        ADD_FAILURE() << "the ball did not reach the goal";
        return -1;
    }
    static std::string text(const Trace& t, const std::string& id) {
        const json* e = t.entity(id);
        return e ? e->value("text", "?") : "no entity " + id;
    }

    testing_support::GameRun run_;
    int inputs_ = 0;
};

struct FinishCase {
    const char* what;
    std::optional<std::string> stored;  // the best before the run
    bool replaced;
    const char* bestLine;  // the panel's best line when the stored best stays
};

TEST_F(BestTimesRun, AFinishReplacesTheBestOnlyWhenItBeatsIt) {
    // The run takes 1 coin; its time is whole frames at 60 per second up to the arrival.
    const FinishCase cases[] = {
        {"nothing stored", std::nullopt, true, nullptr},
        {"same coins, stored faster", "coins=1 ms=500", false, "Best 0.50 s, 1 coin"},
        {"same coins, stored slower", "coins=1 ms=90000", true, nullptr},
        {"stored has fewer coins though faster", "coins=0 ms=100", true, nullptr},
        {"stored has more coins though slower", "coins=2 ms=90000", false, "Best 90.00 s, 2 coins"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(data());
        if (c.stored) seed({{kKey, *c.stored}});
        const Trace t = finish();
        const int32_t ms = static_cast<int32_t>(std::lround((arrival(t) + 1) * 1000.0 / 60.0));
        const std::string mine = "coins=1 ms=" + std::to_string(ms);
        const json& settings = t.snapshot()["settings"];
        EXPECT_EQ(settings.value(kKey, ""), c.replaced ? mine : *c.stored);
        EXPECT_EQ(text(t, "hud/time"), "Time " + game::formatSeconds(ms) + ", 1 coin");
        EXPECT_EQ(text(t, "hud/best"), c.replaced ? "New best!" : c.bestLine);
        EXPECT_TRUE(t.errors().empty());
        // The progress keys are left to their own scripts.
        EXPECT_FALSE(settings.contains("level"));
        EXPECT_FALSE(settings.contains("thelevel"));
    }
}

TEST_F(BestTimesRun, ADamagedBestIsKeptAsideAndTheFinishStored) {
    seed({{kKey, "coins=one"}});
    const Trace t = finish();
    const json& settings = t.snapshot()["settings"];
    EXPECT_EQ(settings.value(std::string(kKey) + ".unreadable", ""), "coins=one");
    EXPECT_EQ(settings.value(kKey, "").rfind("coins=1 ms=", 0), 0u) << settings.dump();
    EXPECT_EQ(text(t, "hud/best"), "New best!");
    ASSERT_EQ(t.errors().size(), 1u);
    EXPECT_NE(t.errors()[0].find(kKey), std::string::npos) << t.errors()[0];
}

TEST_F(BestTimesRun, TheTimeCountsFromTheLevelsOwnStart) {
    // Retry opens the level again at the end of frame 80, and the ball runs the same way again.
    const Trace t = run(kLevel, "0 axis 0 1\n80 click RetryButton\n81 axis 0 1\n", 200);
    ASSERT_EQ(t.scenes(), (std::vector<std::string>{kLevel, kLevel}));
    const auto ms = [](int64_t frames) {
        return static_cast<int32_t>(std::lround(frames * 1000.0 / 60.0));
    };
    const int32_t first = ms(arrival(t, 0) + 1), second = ms(arrival(t, 1) - 80);
    EXPECT_EQ(text(t, "hud/time"), "Time " + game::formatSeconds(second) + ", 1 coin");
    EXPECT_EQ(t.snapshot()["settings"].value(kKey, ""),
              "coins=1 ms=" + std::to_string(std::min(first, second)));
    EXPECT_EQ(text(t, "hud/best"), second < first
                                       ? std::string("New best!")
                                       : "Best " + game::formatSeconds(first) + ", 1 coin");
}

TEST_F(BestTimesRun, LevelSelectMarksFinishedLevelsWithTheirBestTimes) {
    seed({{"best.Level 1", "coins=3 ms=12340"},
          {"best.Level 2", "coins=3"},
          {"best.Level 3", "fast"},
          {"best.Level 3.unreadable", "older"}},
         {{"level", 3}});
    const Trace t = run("Main", "", 3);
    const json& settings = t.snapshot()["settings"];
    auto active = [&](const std::string& id) {
        const json* e = t.entity(id);
        return e && (*e)["active"] == true;
    };
    EXPECT_TRUE(active("mark1"));
    EXPECT_EQ(text(t, "best1"), "12.34 s");
    for (const char* n : {"2", "3", "4"}) {
        SCOPED_TRACE(std::string("level ") + n);
        EXPECT_FALSE(active(std::string("mark") + n));
        EXPECT_EQ(text(t, std::string("best") + n), "");
    }
    // The damaged ones are kept aside, never over an earlier one, and read as not finished.
    EXPECT_EQ(settings.value("best.Level 2.unreadable", ""), "coins=3");
    EXPECT_EQ(settings.value("best.Level 3.unreadable", ""), "older");
    EXPECT_EQ(settings.value("best.Level 3.unreadable.2", ""), "fast");
    EXPECT_FALSE(settings.contains("best.Level 2"));
    EXPECT_FALSE(settings.contains("best.Level 3"));
    EXPECT_EQ(settings.value("best.Level 1", ""), "coins=3 ms=12340");
    EXPECT_EQ(t.errors().size(), 2u);
    EXPECT_EQ(settings["level"], 3);
    // Locks cover the levels past the unlocked one, and stay clear of the others.
    EXPECT_FALSE(active("lock3"));
    EXPECT_TRUE(active("lock4"));
}

}  // namespace
}  // namespace progress_test
