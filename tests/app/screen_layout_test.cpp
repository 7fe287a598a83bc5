// Every screen laid out at the three screen shapes the game is played at: a wide phone, an
// upright one and the desktop window. What is drawn (an image's box, a label's text as the
// renderer lays it out) stays inside the screen, and nothing drawn covers another element's
// drawing, except inside its own family (a button's label, a tile's lock, a padlock's parts). The
// check holds after the screen turns while a level runs.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ballgame/engine/ui/ui_components.hpp"
#include "host/render/font.hpp"
#include "host/render/text_layout.hpp"
#include "host/ui/ui_system.hpp"
#include "support/test_game.hpp"

namespace app_test {

using testing_support::TestGame;

struct Drawn {
    const host::Entity* entity;
    host::UiBox box;
};

class ScreenLayout : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::ifstream in(testing_support::sourceDir() / "assets/fonts/DejaVuSans.ttf",
                         std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        std::string error;
        font_ = host::render::Font::load(bytes.str(), "DejaVuSans.ttf", error).release();
    }
    static void TearDownTestSuite() {
        delete font_;
        font_ = nullptr;
    }
    void SetUp() override { ASSERT_NE(font_, nullptr); }

    // What the active UI draws, in canvas units; backdrops larger than the canvas left out.
    std::vector<Drawn> drawn(TestGame& g) {
        std::vector<Drawn> out;
        const host::Vec2 canvas = g->ui().canvasSize();
        g->tree().walkActive([&](const host::Entity& e) {
            if (!e.getComponent<host::UiRect>()) return false;
            const host::UiBox b = g->ui().boxOf(e);
            if (b.w > canvas.x * 2 || b.h > canvas.y * 2) return false;
            if (const auto* img = e.getComponent<host::ImageElement>(); img && img->color.a > 0)
                out.push_back({&e, b});
            if (const auto* t = e.getComponent<host::TextLabel>(); t && !t->text.empty()) {
                const auto laid = host::render::layoutText(*font_, t->text, t->fontSize);
                host::UiBox text{b.x, b.y + (b.h - laid.size.y) / 2, laid.size.x, laid.size.y};
                if (t->align == host::TextAlign::Center) text.x += (b.w - laid.size.x) / 2;
                if (t->align == host::TextAlign::Right) text.x += b.w - laid.size.x;
                out.push_back({&e, text});
            }
            return false;
        });
        return out;
    }
    // One inside the other, or both parts of a drawn element (a padlock's shackle and body).
    static bool family(const host::Entity* a, const host::Entity* b) {
        for (const host::Entity* x = a; x; x = x->parent())
            for (const host::Entity* y = b; y; y = y->parent())
                if (x == y) {
                    if (x == a || x == b) return true;
                    const auto* img = x->getComponent<host::ImageElement>();
                    return img && img->color.a > 0;
                }
        return false;
    }
    static bool overlap(const host::UiBox& a, const host::UiBox& b) {
        constexpr float kSlack = 1;
        return a.x + kSlack < b.x + b.w && b.x + kSlack < a.x + a.w && a.y + kSlack < b.y + b.h &&
               b.y + kSlack < a.y + a.h;
    }
    void check(TestGame& g) {
        const host::Vec2 canvas = g->ui().canvasSize();
        const std::vector<Drawn> all = drawn(g);
        ASSERT_FALSE(all.empty());
        for (const Drawn& d : all) {
            EXPECT_TRUE(d.box.x >= -1 && d.box.y >= -1 && d.box.x + d.box.w <= canvas.x + 1 &&
                        d.box.y + d.box.h <= canvas.y + 1)
                << d.entity->name() << " runs off the screen";
        }
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = i + 1; j < all.size(); ++j)
                if (!family(all[i].entity, all[j].entity)) {
                    EXPECT_FALSE(overlap(all[i].box, all[j].box))
                        << all[i].entity->name() << " and " << all[j].entity->name() << " overlap";
                }
    }

    static inline host::render::Font* font_ = nullptr;
};

struct Screen {
    int width, height;
};
constexpr Screen kScreens[] = {{2400, 1080}, {1080, 2400}, {1280, 720}};

TEST_F(ScreenLayout, EveryScreenFitsEveryShape) {
    for (const char* scene : {"Menu", "Main", "Shop", "Effects", "Level 1"}) {
        for (const Screen s : kScreens) {
            SCOPED_TRACE(std::string(scene) + " at " + std::to_string(s.width) + "x" +
                         std::to_string(s.height));
            TestGame g;
            g->ui().setScreen(s.width, s.height);
            ASSERT_TRUE(g.load(scene));
            g.frames(3);
            check(g);
        }
    }
}

TEST_F(ScreenLayout, TheLevelsPanelsFitEveryShapeToo) {
    for (const Screen s : kScreens) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        TestGame g;
        g->ui().setScreen(s.width, s.height);
        ASSERT_TRUE(g.load("Level 1"));
        g.frames(2);
        g.entity("hud/panel").setActive(true);
        g.frames(1);
        check(g);
        g.entity("hud/panel").setActive(false);
        g.click("PauseButton");
        g.frames(1);
        ASSERT_TRUE(g.entity("levelHud/pause/panel").activeInHierarchy());
        check(g);
    }
}

TEST_F(ScreenLayout, ALevelFollowsTheScreenTurningWhilePlaying) {
    TestGame g;
    g->ui().setScreen(2400, 1080);
    ASSERT_TRUE(g.load("Level 1"));
    g.axis(0, 1);
    g.frames(30);
    const host::UiBox wideTimer = g->ui().boxOf(g.entity("levelHud/timer"));
    for (const Screen s : {Screen{1080, 2400}, Screen{2400, 1080}, Screen{1080, 2400}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        g->ui().setScreen(s.width, s.height);
        g.frames(10);
        check(g);
        // The countdown takes its own row under the counters only while upright.
        const host::UiBox timer = g->ui().boxOf(g.entity("levelHud/timer"));
        EXPECT_EQ(timer.y > wideTimer.y + 100, s.height > s.width);
        // The jump button is where a finger finds it.
        const host::UiBox jump = g->ui().boxOf(g.entity("hud/jump"));
        EXPECT_EQ(g->ui().elementAt(jump.center()), &g.entity("hud/jump"));
    }
}

}  // namespace app_test
