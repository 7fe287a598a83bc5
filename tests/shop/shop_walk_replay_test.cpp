// The shop walk replayed through the game binary, headless: the final trace snapshot after each
// step shows captions, button sizes and looks, and the stored record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shop/save_state.hpp"
#include "shop/xml_helper.hpp"
#include "support/game_run.hpp"

namespace game {
namespace {

using testing_support::json;

class ShopWalkReplay : public ::testing::Test {
  protected:
    // Runs the replay for `frames` frames from a new store; returns the trace's snapshot.
    json snapshotAfter(int frames) {
        testing_support::RunArgs a;
        a.scene = "Test Shop";
        a.testScenes = true;
        a.input = testing_support::GameRun::replay("shop-walk");
        a.frames = frames;
        a.dataDir = run_.dir() / ("data" + std::to_string(frames));
        trace_ = run_.run(a);
        for (const auto& e : trace_.errors()) ADD_FAILURE() << "error in the run: " << e;
        logs_.clear();
        for (const auto& e : trace_.named("log")) logs_.push_back(e["text"]);
        return trace_.snapshot();
    }
    const json& entity(const json& /*snapshot*/, const std::string& id) const {
        static const json none = json::object();
        const json* e = trace_.entity(id);
        EXPECT_NE(e, nullptr) << "no entity " << id;
        return e ? *e : none;
    }

    testing_support::GameRun run_;
    testing_support::Trace trace_;
    std::vector<std::string> logs_;
};

struct Stop {
    int frames;  // the step's click is at frames - 1
    std::string colorCaption;
    int selected;  // the colour button at 1.1235 (-1: button 0 at the opening 1.125)
    int colorOwned;
    int activeColor;
    std::string trailCaption;
    int trailOwned;
};

TEST_F(ShopWalkReplay, CaptionsScalesAndRecordAfterEachStep) {
    const std::vector<Stop> stops = {
        {2, "Current", -1, 0, 0, "Current", 0},          {11, "Buy: 0", 2, 0, 0, "Current", 0},
        {21, "Current", 2, 0b100, 2, "Current", 0},      {31, "Buy: 0", 0, 0b100, 2, "Current", 0},
        {41, "Current", 0, 0b101, 0, "Current", 0},      {51, "Select", 2, 0b101, 0, "Current", 0},
        {61, "Current", 2, 0b101, 2, "Current", 0},      {71, "Current", 2, 0b101, 2, "Buy: 0", 0},
        {81, "Current", 2, 0b101, 2, "Current", 0b1000},
    };
    for (const Stop& s : stops) {
        SCOPED_TRACE("after " + std::to_string(s.frames) + " frames");
        const json snap = snapshotAfter(s.frames);
        ASSERT_FALSE(snap.is_null());
        EXPECT_EQ(entity(snap, "colorBuySetText").value("text", "?"), s.colorCaption);
        EXPECT_EQ(entity(snap, "trailBuySetText").value("text", "?"), s.trailCaption);
        EXPECT_EQ(entity(snap, "gems").value("text", "?"), "999");
        for (int i = 0; i < 10; ++i) {
            SCOPED_TRACE("colour button " + std::to_string(i));
            const float expected =
                s.selected < 0 ? (i == 0 ? 1.125f : 1.0f) : (i == s.selected ? 1.1235f : 1.0f);
            const json& scale = entity(snap, "color" + std::to_string(i))["scale"];
            ASSERT_TRUE(scale.is_array());
            for (const json& axis : scale) EXPECT_FLOAT_EQ(axis.get<float>(), expected);
        }
        const json& trail3 = entity(snap, "trail3")["color"];
        EXPECT_FLOAT_EQ(trail3[0].get<float>(), s.trailOwned ? 1.0f : 0.7f);
        const SaveState record =
            Helper::Deserialize<SaveState>(snap["settings"].value("save", std::string()));
        EXPECT_EQ(record.gems, 999);
        EXPECT_EQ(record.colorOwned, s.colorOwned);
        EXPECT_EQ(record.activeColor, s.activeColor);
        EXPECT_EQ(record.trailOwned, s.trailOwned);
        EXPECT_EQ(record.activeTrail, s.trailOwned ? 3 : 0);
    }
}

TEST_F(ShopWalkReplay, LogsEachStepOnce) {
    snapshotAfter(90);
    const std::vector<std::string> expected = {
        "No save file found, create a new one!",
        "Selecting color button : 0",
        "Selecting trail button : 0",
        "Selecting color button : 2",
        "Buy/Set color",
        "Selecting color button : 0",
        "Buy/Set color",
        "Selecting color button : 2",
        "Buy/Set color",
        "Selecting trail button : 3",
        "Buy/Set trail",
    };
    EXPECT_EQ(logs_, expected);
}

}  // namespace
}  // namespace game
