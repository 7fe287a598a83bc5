// Walking the panels with a new record: selecting, buying, setting, and what each step shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ballgame/engine/components/mesh_renderer.hpp"
#include "levels/scene_files.hpp"
#include "shop/main_menu_shop.hpp"
#include "shop/save_manager.hpp"
#include "shop_test_support.hpp"

namespace shop_test {

using namespace game;

namespace {

using namespace shop_test;
using testing_support::TestGame;

// Every test starts from a freshly opened shop with a new record: nothing owned, entry 0 active on
// both sides. If the load fails, the fatal assertion in SetUp keeps the test body from running.
class ShopWalk : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(g.load("Test Shop"));
        g.frames(1);
    }
    // The frame after the click lets the press take effect before anything is checked.
    void click(const std::string& element) {
        g.click(element);
        g.frames(1);
    }
    TestGame g;
};

struct ColorStep {
    const char* click;
    std::string caption;
    int selected;  // the button at 1.1235
    int owned;     // colorOwned after the step
    int active;    // stored activeColor and the material's palette entry
};

// The steps share one game and build on each other, so their order matters. Colour 0 asks to be
// bought in the third step because being active at the start never made it owned.
TEST_F(ShopWalk, ColourPanel) {
    const std::vector<ColorStep> steps = {
        {"Color 2", "Buy: 0", 2, 0, 0},     {"ColorBuySetButton", "Current", 2, 0b100, 2},
        {"Color 0", "Buy: 0", 0, 0b100, 2}, {"ColorBuySetButton", "Current", 0, 0b101, 0},
        {"Color 2", "Select", 2, 0b101, 0}, {"ColorBuySetButton", "Current", 2, 0b101, 2},
    };
    for (const ColorStep& s : steps) {
        SCOPED_TRACE(s.click);
        click(s.click);
        EXPECT_EQ(text(g, "colorBuySetText"), s.caption);
        for (int i = 0; i < 10; ++i) {
            SCOPED_TRACE(i);
            EXPECT_FLOAT_EQ(scaleOf(g, "color", i), i == s.selected ? 1.1235f : 1.0f);
            // With owned at 0b101, i = 2 gives 5 >> 2 = 1, so the bit is set, while i = 1 gives 2,
            // whose low bit is 0.
            const bool owned = (s.owned >> i) & 1;
            EXPECT_EQ(lookOf(g, "color", i),
                      owned ? palette(i) : MainMenuShop::notOwnedColorLook(palette(i)));
        }
        const SaveState record = storedRecord(g);
        EXPECT_EQ(record.colorOwned, s.owned);
        EXPECT_EQ(record.activeColor, s.active);
        // The price is 0, so the balance stays at 999 through both purchases.
        EXPECT_EQ(record.gems, 999);
        EXPECT_EQ(ballColor(g), palette(s.active));
        EXPECT_EQ(text(g, "gems"), "999");
        // The trail side is left alone.
        EXPECT_EQ(text(g, "trailBuySetText"), "Current");
        EXPECT_FLOAT_EQ(scaleOf(g, "trail", 0), 1.125f);
    }
    // Two purchases and one plain set, all logged alike.
    EXPECT_EQ(g->log().count("Buy/Set color"), 3u);
    EXPECT_EQ(g->log().count("Selecting color button : 2"), 2u);
}

TEST_F(ShopWalk, ChosenColourShowsOnTheBallOfEveryLevel) {
    click("Color 4");
    click("ColorBuySetButton");
    for (int n = 1; n <= levels_test::levelCount(); ++n) {
        const std::string level = levels_test::levelName(n);
        SCOPED_TRACE(level);
        ASSERT_TRUE(g.load(level));
        g.frames(1);
        host::Entity* ball = g->findBySceneId("ball");
        ASSERT_NE(ball, nullptr);
        const auto* renderer = ball->getComponent<host::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        // Checks the material the renderer really draws with, so a level's ball that did not pick
        // up the chosen colour would fail.
        const host::Material* drawn = renderer->drawnMaterial(0);
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->color, palette(4));
    }
}

TEST_F(ShopWalk, TouchingTheSelectedButtonOnlyLogs) {
    click("Color 5");
    // A text the shop would not write itself: if the second touch refreshed the caption, the
    // marker would be gone.
    g.entity("colorBuySetText").getComponent<host::TextLabel>()->text = "marker";
    click("Color 5");
    EXPECT_EQ(text(g, "colorBuySetText"), "marker");
    EXPECT_FLOAT_EQ(scaleOf(g, "color", 5), 1.1235f);
    EXPECT_EQ(g->log().count("Selecting color button : 5"), 2u);
}

TEST_F(ShopWalk, BuyingATrailLeavesTheBallAlone) {
    const host::Rgba before = ballColor(g);
    click("Trail 3");
    EXPECT_EQ(text(g, "trailBuySetText"), "Buy: 0");
    click("TrailBuySetButton");
    EXPECT_EQ(lookOf(g, "trail", 3), MainMenuShop::trailLook(true));
    EXPECT_EQ(lookOf(g, "trail", 0), MainMenuShop::trailLook(false));
    EXPECT_EQ(text(g, "trailBuySetText"), "Current");
    // 8 is 1 << 3, trail 3 alone; trail 0 was active at the start but never owned, so it keeps the
    // dim look.
    EXPECT_EQ(storedRecord(g).trailOwned, 8);
    EXPECT_EQ(storedRecord(g).activeTrail, 3);
    EXPECT_EQ(ballColor(g), before);
    EXPECT_EQ(text(g, "colorBuySetText"), "Current");
    EXPECT_FLOAT_EQ(scaleOf(g, "color", 0), 1.125f);
}

TEST_F(ShopWalk, SetOnTheActiveOwnedEntrySavesAgain) {
    click("Color 1");
    click("ColorBuySetButton");
    // With the key removed, the stored values checked below can only come from the second press,
    // which proves that setting an entry already active still writes the record.
    g.settings().deleteKey("save");
    click("ColorBuySetButton");
    EXPECT_EQ(text(g, "colorBuySetText"), "Current");
    EXPECT_EQ(storedRecord(g).activeColor, 1);
    EXPECT_EQ(storedRecord(g).colorOwned, 2);
}

TEST_F(ShopWalk, NotEnoughGemsChangesNothing) {
    click("Color 7");
    // The price is 0, so even an empty balance would pay for it; only a negative one is refused.
    // The change is made after the selection and in memory only, leaving the stored record as the
    // opening wrote it.
    SaveManager::Instance->state->gems = -1;
    click("ColorBuySetButton");
    EXPECT_EQ(g->log().count("Not enough gems"), 1u);
    EXPECT_EQ(text(g, "colorBuySetText"), "Buy: 0");
    EXPECT_EQ(SaveManager::Instance->state->colorOwned, 0);
    EXPECT_EQ(storedRecord(g).activeColor, 0);
    EXPECT_EQ(ballColor(g), palette(0));
}

TEST_F(ShopWalk, ReselectingTheActiveColourGivesTheSelectedScale) {
    click("Color 3");
    // Colour 3 has to be selected first, because touching the button that is already selected only
    // logs and would leave the opening scale of 1.125.
    click("Color 0");
    EXPECT_FLOAT_EQ(scaleOf(g, "color", 0), 1.1235f);
    EXPECT_FLOAT_EQ(scaleOf(g, "color", 3), 1.0f);
    // Active but not owned: the caption offers it for sale.
    EXPECT_EQ(text(g, "colorBuySetText"), "Buy: 0");
}

TEST_F(ShopWalk, ASecondOpeningStartsFromTheStoredRecord) {
    click("Color 8");
    click("ColorBuySetButton");
    // A balance of 3 is saved on purpose, so the 999 shown later must come from the second opening
    // and not from the record.
    SaveManager::Instance->state->gems = 3;
    SaveManager::Instance->Save();
    ASSERT_TRUE(g.load("Test Shop"));
    g.frames(1);
    EXPECT_EQ(text(g, "gems"), "999");
    // Back to the opening scale, although colour 8 had the click scale before the reload.
    EXPECT_FLOAT_EQ(scaleOf(g, "color", 8), 1.125f);
    EXPECT_EQ(lookOf(g, "color", 8), palette(8));
    EXPECT_EQ(ballColor(g), palette(8));
}

}  // namespace
}  // namespace shop_test
