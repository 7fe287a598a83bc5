// The shop's opening sequence from a stored record, and what it does without its services.
#include <gtest/gtest.h>

#include <string>

#include "ballgame/engine/components/mesh_renderer.hpp"
#include "shop/main_menu_shop.hpp"
#include "shop/save_manager.hpp"
#include "shop_test_support.hpp"

namespace shop_test {

using namespace game;

namespace {

using namespace shop_test;
using testing_support::TestGame;

// The record goes into the settings before the load because the shop reads it while opening, and
// the single frame lets that opening finish. A failed load returns from this helper alone, as a
// gtest ASSERT leaves only the function it stands in, so the caller's own checks still run.
void openWith(TestGame& g, const SaveState& record) {
    g.settings().setString("save", Helper::Serialize(record));
    ASSERT_TRUE(g.load("Test Shop"));
    g.frames(1);
}

TEST(ShopOpening, AppliesTheStoredActiveEntries) {
    TestGame g;
    SaveState record;
    record.gems = 12;
    record.colorOwned = 0b10001;  // colours 0 and 4
    record.trailOwned = 0b1000;   // trail 3
    record.activeColor = 4;
    record.activeTrail = 3;
    openWith(g, record);

    // Whatever the stored balance, the shop opens with 999, and stores it.
    EXPECT_EQ(text(g, "gems"), "999");
    // Only the gems are changed in the expected record, so the whole-record comparison also shows
    // that opening the shop leaves the owned bits and both active entries as they were stored.
    record.gems = 999;
    EXPECT_EQ(storedRecord(g), record);

    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        // 1.125 is the scale the opening gives the active entry; a button selected by a click gets
        // 1.1235 instead, so the two values are not interchangeable.
        EXPECT_FLOAT_EQ(scaleOf(g, "color", i), i == 4 ? 1.125f : 1.0f);
        EXPECT_FLOAT_EQ(scaleOf(g, "trail", i), i == 3 ? 1.125f : 1.0f);
        const bool colorOwned = i == 0 || i == 4;
        EXPECT_EQ(lookOf(g, "color", i),
                  colorOwned ? palette(i) : MainMenuShop::notOwnedColorLook(palette(i)));
        EXPECT_EQ(lookOf(g, "trail", i), MainMenuShop::trailLook(i == 3));
    }
    EXPECT_EQ(text(g, "colorBuySetText"), "Current");
    EXPECT_EQ(text(g, "trailBuySetText"), "Current");
    EXPECT_EQ(ballColor(g), palette(4));
    // Exactly one line per side shows that opening selects each stored entry once.
    EXPECT_EQ(g->log().count("Selecting color button : 4"), 1u);
    EXPECT_EQ(g->log().count("Selecting trail button : 3"), 1u);
}

// Nothing is stored beforehand, so the record is a new one: no owned bits and entry 0 active on
// both sides. Entry 0 is therefore enlarged while still wearing its not-owned look.
TEST(ShopOpening, NewRecordOpensOnEntryZeroNotOwned) {
    TestGame g;
    ASSERT_TRUE(g.load("Test Shop"));
    g.frames(1);
    EXPECT_EQ(text(g, "gems"), "999");
    EXPECT_EQ(storedRecord(g).gems, 999);
    EXPECT_FLOAT_EQ(scaleOf(g, "color", 0), 1.125f);
    EXPECT_EQ(lookOf(g, "color", 0), MainMenuShop::notOwnedColorLook(palette(0)));
    EXPECT_EQ(lookOf(g, "trail", 0), MainMenuShop::trailLook(false));
    // Colour 0 is active though not owned.
    EXPECT_EQ(text(g, "colorBuySetText"), "Current");
    EXPECT_EQ(ballColor(g), palette(0));
    EXPECT_EQ(g->log().count("Selecting color button : 0"), 1u);
}

TEST(ShopOpening, LooksOfNotOwnedEntries) {
    // The expected values fit a quarter step towards opaque black: red 0.8 * 0.75 = 0.6, green 0.4
    // * 0.75 = 0.3, alpha 0.2 * 0.75 + 0.25 = 0.4. The all-zero colour on the next check leaves
    // just the 0.25 added to alpha.
    EXPECT_EQ(MainMenuShop::notOwnedColorLook({0.8f, 0.4f, 0.0f, 0.2f}),
              (host::Rgba{0.6f, 0.3f, 0.0f, 0.4f}));
    EXPECT_EQ(MainMenuShop::notOwnedColorLook({0, 0, 0, 0}), (host::Rgba{0, 0, 0, 0.25f}));
    EXPECT_EQ(MainMenuShop::trailLook(true), (host::Rgba{1, 1, 1, 1}));
    EXPECT_EQ(MainMenuShop::trailLook(false), (host::Rgba{0.7f, 0.7f, 0.7f, 1}));
}

TEST(ShopOpening, MissingPanelStopsAfterTheLogLine) {
    TestGame g;
    ASSERT_TRUE(g.load("Test Shop No Panel"));
    g.frames(1);
    EXPECT_EQ(g->log().count(MainMenuShop::kNoPanelLine), 1u);
    // The balance is still shown, so the gems caption does not depend on the panel, whereas
    // selection, scaling and the colour buttons' listeners do.
    EXPECT_EQ(text(g, "gems"), "999");
    EXPECT_EQ(g->log().count("Selecting color button : 0"), 0u);
    EXPECT_FLOAT_EQ(scaleOf(g, "color", 0), 1.0f);
    EXPECT_EQ(g.entity("color0").getComponent<host::ButtonControl>()->listenerCount(), 0u);
    g.click("Color 3");
    g.click("ColorBuySetButton");
    g.frames(1);
    // Colour 3 has no listener, so the Buy/Set button still acts on entry 0.
    EXPECT_EQ(g->log().count("Selecting color button : 3"), 0u);
    // Bit 0 is the purchase of entry 0; had the click on colour 3 been heard, the value would be
    // 8.
    EXPECT_EQ(storedRecord(g).colorOwned, 1);
}

TEST(ShopOpening, WithoutServicesTheShopStaysClosedAndButtonsDoNothing) {
    TestGame g;
    ASSERT_TRUE(g.load("Shop"));
    g.frames(1);
    EXPECT_EQ(SaveManager::Instance.get(), nullptr);
    EXPECT_EQ(text(g, "gems"), "");
    g.click("Color 2");
    g.click("ColorBuySetButton");
    g.click("TrailBuySetButton");
    g.frames(1);
    EXPECT_FALSE(g.settings().hasKey("save"));
    // The line proves the press reached its handler, so the absent save key comes from the handler
    // writing nothing and not from a click that missed.
    EXPECT_EQ(g->log().count("Buy/Set color"), 1u);
}

// The first load creates the holders and the second enters a scene that brings none of its own, so
// every value checked here depends on them outliving the scene change.
TEST(ShopOpening, ShopSceneUsesServicesKeptFromAnEarlierScene) {
    TestGame g;
    ASSERT_TRUE(g.load("Test Shop Services"));
    ASSERT_TRUE(g.load("Shop"));
    g.frames(1);
    EXPECT_EQ(text(g, "gems"), "999");
    g.click("Color 6");
    g.frames(1);
    g.click("ColorBuySetButton");
    g.frames(1);
    EXPECT_EQ(storedRecord(g).activeColor, 6);
    EXPECT_EQ(ballColor(g), palette(6));
    // The shop's ball is drawn with the shared material.
    EXPECT_EQ(g.entity("ball").getComponent<host::MeshRenderer>()->sharedMaterial()->color,
              palette(6));
    g.click("BackButton");
    g.frames(1);
    EXPECT_EQ(g->sceneName(), "Menu");
}

}  // namespace
}  // namespace shop_test
