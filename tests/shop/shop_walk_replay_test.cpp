// The shop walk replayed through the game binary, headless: the final trace snapshot after each
// step shows captions, button sizes and looks, the ball's colour and the stored record.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "shop/save_state.hpp"
#include "shop/xml_helper.hpp"
#include "support/game_run.hpp"

namespace shop_test {

using namespace game;

namespace {

using testing_support::json;

// Colours as the game holds them: single-precision channels.
std::vector<float> floats(const json& rgba) {
    // JSON numbers are parsed as doubles; narrowing both sides to float lets a colour from the
    // prefab equal the same colour after the game has held it. Anything but an array gives an
    // empty vector, so a missing colour fails the comparison with a real one without throwing.
    return rgba.is_array() ? rgba.get<std::vector<float>>() : std::vector<float>{};
}

// The palette the game ships, as the services prefab authors it.
json shippedPalette() {
    // The last two arguments keep parse errors as exceptions and let the parser skip comments in
    // the prefab.
    std::ifstream in(BALLGAME_SOURCE_DIR "/assets/prefabs/services.json");
    const json prefab = json::parse(in, nullptr, true, true);
    for (const json& s : prefab["entity"]["scripts"])
        if (s.value("type", "") == "Manager") return s["playerColors"];
    // A null value has size 0, so the caller's check for ten colours catches a prefab without a
    // Manager script.
    return json();
}

// Runs the game binary and keeps the latest run's trace and log texts for the checks. Call
// snapshotAfter before entity or any use of logs_, since those read what the last run left behind.
class ShopWalkReplay : public ::testing::Test {
  protected:
    // Runs the replay for `frames` frames from a new store; returns the trace's snapshot.
    json snapshotAfter(int frames) {
        testing_support::RunArgs a;
        a.scene = "Test Shop";
        a.testScenes = true;
        a.input = testing_support::GameRun::replay("shop-walk");
        a.frames = frames;
        // The folder is named after the frame count, so the stops, whose counts all differ, do not
        // inherit each other's records within a test.
        a.dataDir = run_.dir() / ("data" + std::to_string(frames));
        trace_ = run_.run(a);
        for (const auto& e : trace_.errors()) ADD_FAILURE() << "error in the run: " << e;
        logs_.clear();
        for (const auto& e : trace_.named("log")) logs_.push_back(e["text"]);
        return trace_.snapshot();
    }
    // The lookup goes to trace_, whichever snapshot is passed, so it answers for the most recent
    // run. An unknown id records a failure and yields an empty object, which lets value() fall
    // back to its default.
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
    // Also serves as a flag: nonzero means trail 3 is both owned and active.
    int trailOwned;
};

// Each stop replays the walk from the start with a longer frame limit, so its row gives the total
// state and not a change. The 41-frame run, for example, includes the purchases of colours 2 and
// 0, hence 0b101 with colour 0 active.
TEST_F(ShopWalkReplay, CaptionsScalesAndRecordAfterEachStep) {
    const std::vector<Stop> stops = {
        {2, "Current", -1, 0, 0, "Current", 0},          {11, "Buy: 0", 2, 0, 0, "Current", 0},
        {21, "Current", 2, 0b100, 2, "Current", 0},      {31, "Buy: 0", 0, 0b100, 2, "Current", 0},
        {41, "Current", 0, 0b101, 0, "Current", 0},      {51, "Select", 2, 0b101, 0, "Current", 0},
        {61, "Current", 2, 0b101, 2, "Current", 0},      {71, "Current", 2, 0b101, 2, "Buy: 0", 0},
        {81, "Current", 2, 0b101, 2, "Current", 0b1000},
    };
    const json palette = shippedPalette();
    ASSERT_EQ(palette.size(), 10u);
    for (const Stop& s : stops) {
        SCOPED_TRACE("after " + std::to_string(s.frames) + " frames");
        const json snap = snapshotAfter(s.frames);
        ASSERT_FALSE(snap.is_null());
        EXPECT_EQ(entity(snap, "colorBuySetText").value("text", "?"), s.colorCaption);
        EXPECT_EQ(entity(snap, "trailBuySetText").value("text", "?"), s.trailCaption);
        EXPECT_EQ(entity(snap, "gems").value("text", "?"), "999");
        for (int i = 0; i < 10; ++i) {
            SCOPED_TRACE("colour button " + std::to_string(i));
            // A negative selection means no click has happened yet, so button 0 has the opening
            // scale; after a click the chosen button has 1.1235 and the rest return to 1.
            const float expected =
                s.selected < 0 ? (i == 0 ? 1.125f : 1.0f) : (i == s.selected ? 1.1235f : 1.0f);
            const json& scale = entity(snap, "color" + std::to_string(i))["scale"];
            ASSERT_TRUE(scale.is_array());
            for (const json& axis : scale) EXPECT_FLOAT_EQ(axis.get<float>(), expected);
        }
        const json material = entity(snap, "ball").value("material", json::object());
        EXPECT_EQ(material.value("name", "?"), "Ball");
        EXPECT_EQ(floats(material.value("color", json())),
                  floats(palette[static_cast<size_t>(s.activeColor)]))
            << "the ball shows the active colour";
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

// Two runs of the game over one data folder: only the first makes a record, and the second
// opens with what the first stored.
TEST_F(ShopWalkReplay, SecondProcessReadsTheRecordTheFirstStored) {
    testing_support::RunArgs a;
    a.scene = "Test Shop";
    a.testScenes = true;
    a.input = testing_support::GameRun::replay("shop-walk");
    // The last click of the walk falls at frame 80, so 90 frames cover all of it.
    a.frames = 90;
    a.dataDir = run_.dir() / "shared";
    const testing_support::Trace first = run_.run(a);
    // Without input the second run makes no purchase, so whatever it shows must come from the data
    // folder both runs share.
    a.input.clear();
    a.frames = 5;
    const testing_support::Trace second = run_.run(a);
    const auto newRecords = [](const testing_support::Trace& t) {
        int n = 0;
        for (const auto& e : t.named("log"))
            if (e["text"] == "No save file found, create a new one!") ++n;
        return n;
    };
    EXPECT_EQ(newRecords(first), 1);
    EXPECT_EQ(newRecords(second), 0);
    const SaveState stored =
        Helper::Deserialize<SaveState>(second.snapshot()["settings"].value("save", std::string()));
    // Bits 0 and 2 are the two colours bought on the walk; colour 2 is active because it was set
    // again last.
    EXPECT_EQ(stored.colorOwned, 0b101);
    EXPECT_EQ(stored.activeColor, 2);
    EXPECT_EQ(stored.trailOwned, 0b1000);
    EXPECT_EQ(stored.activeTrail, 3);
    // Asked of the second trace directly, because the fixture's entity() reads trace_, which this
    // test never fills.
    const json* ball = second.entity("ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(floats(ball->value("material", json()).value("color", json())),
              floats(shippedPalette()[2]))
        << "the stored colour is on the ball again";
}

TEST_F(ShopWalkReplay, LogsEachStepOnce) {
    snapshotAfter(90);
    // The whole list is compared, so an extra line or a changed order fails too. The third
    // "Buy/Set color" only sets colour 2, already owned by then, yet logs the same text as a
    // purchase.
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
}  // namespace shop_test
