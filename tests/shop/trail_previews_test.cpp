// The shop's trail buttons picture their own trails, and the pictures keep no press from the
// buttons.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/game_run.hpp"

namespace shop_test {
namespace {

namespace fs = std::filesystem;
using testing_support::json;

TEST(TrailPreviews, EachButtonShowsItsTrailsColoursAndStillTakesPresses) {
    testing_support::GameRun run;
    const fs::path in = run.dir() / "input.txt";
    // Trail button 3 sits at (1065, 215) on the canvas, under its picture.
    std::ofstream(in) << "0 click ShopButton\n5 pointer down 0 1065 215\n6 pointer up 0 1065 215\n";
    const testing_support::Trace t = run.run("Menu", in, 8);
    EXPECT_EQ(t.logged("Selecting trail button : 3"), 1u);

    std::ifstream prefab(fs::path(BALLGAME_SOURCE_DIR) / "assets" / "prefabs" / "services.json");
    const json services = json::parse(prefab);
    const json& templates = services["entity"]["children"];
    const json* panel = t.entity("trailPanel");
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ((*panel)["children"].size(), templates.size());
    for (size_t i = 0; i < templates.size(); ++i) {
        SCOPED_TRACE("trail " + std::to_string(i));
        const json& button = (*panel)["children"][i];
        ASSERT_TRUE(button.contains("children"));
        const json& picture = button["children"][0];
        EXPECT_EQ(picture["name"], "Trail " + std::to_string(i) + " Preview");
        const json& dots = picture["children"];
        ASSERT_GE(dots.size(), 2u);
        const json& emitter = templates[i]["components"][0];
        // The head, drawn last, is the trail's start colour; the tail fades towards its end.
        for (int c = 0; c < 4; ++c)
            EXPECT_FLOAT_EQ(dots.back()["color"][c].get<float>(),
                            emitter["startColor"][c].get<float>());
        const float start = emitter["startColor"][3], end = emitter["endColor"][3];
        EXPECT_LT(dots.front()["color"][3].get<float>(), start) << "the tail is fainter";
        EXPECT_GT(dots.front()["color"][3].get<float>(), end) << "yet still shows";
    }
}

}  // namespace
}  // namespace shop_test
