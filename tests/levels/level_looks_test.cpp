// The thirty levels look their own: no theme and no sheet (the plane under the track, id "sea")
// is shared by more than eight of them, no two themes share a sheet, and the ball as it starts
// (before the shop tints it) stands out from every floor and sheet it rolls over and past.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ballgame/engine/components/collider.hpp"
#include "ballgame/engine/components/mesh_renderer.hpp"
#include "ballgame/engine/look/material.hpp"
#include "host/core/host.hpp"
#include "host/scene/scene_desc.hpp"
#include "levels/scene_files.hpp"
#include "support/test_game.hpp"

namespace levels_test {
namespace {

constexpr int kMostLevelsPerLook = 8;
// Apart in RGB by at least this much: the ball never melts into what lies under it.
constexpr float kStandsOut = 0.3f;

struct LevelLook {
    int level = 0;
    std::string theme, sheet;  // sheet: the sea's material, empty when there is none
    std::map<std::string, host::Rgba> surfaces;  // floors and the sheet, as this level draws them
};

host::Rgba drawnColour(host::Host& h, const std::string& material) {
    const auto& themed = h.sceneSettings().look.materials;
    if (auto it = themed.find(material); it != themed.end() && it->second.color)
        return *it->second.color;
    const host::Material* m = h.materials().get(material);
    return m ? m->color : host::Rgba{};
}

std::vector<LevelLook> levelLooks(host::Rgba& ball) {
    std::vector<LevelLook> out;
    testing_support::TestGame g;
    ball = g->materials().get("Ball")->color;
    for (int n = 1; n <= levels_test::levelCount(); ++n) {
        if (!g.load(levels_test::levelName(n))) {
            ADD_FAILURE() << levels_test::levelName(n) << " does not load";
            continue;
        }
        LevelLook look{n, g->sceneSettings().theme, "", {}};
        if (host::Entity* sea = g->findBySceneId("sea"))
            if (auto* r = sea->getComponent<host::MeshRenderer>(); r && !r->materialNames.empty())
                look.sheet = r->materialNames[0];
        if (!look.sheet.empty()) look.surfaces[look.sheet] = drawnColour(g.host(), look.sheet);
        std::vector<host::Entity*> stack(g->roots().begin(), g->roots().end());
        while (!stack.empty()) {
            host::Entity* e = stack.back();
            stack.pop_back();
            for (host::Entity* c : e->children()) stack.push_back(c);
            const auto* floor = e->getComponent<host::BoxCollider>();
            const auto* r = e->getComponent<host::MeshRenderer>();
            if (!floor || floor->isTrigger || !r) continue;
            for (const std::string& m : r->materialNames)
                look.surfaces[m] = drawnColour(g.host(), m);
        }
        out.push_back(look);
    }
    return out;
}

class LevelLooks : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { looks_ = new std::vector<LevelLook>(levelLooks(ball_)); }
    static void TearDownTestSuite() {
        delete looks_;
        looks_ = nullptr;
    }
    static std::vector<LevelLook>* looks_;
    static host::Rgba ball_;
};
std::vector<LevelLook>* LevelLooks::looks_ = nullptr;
host::Rgba LevelLooks::ball_;

TEST_F(LevelLooks, NoThemeOrSheetUnderMoreThanEightLevels) {
    ASSERT_EQ(looks_->size(), static_cast<size_t>(levels_test::levelCount()));
    std::map<std::string, std::vector<int>> byTheme, bySheet;
    for (const LevelLook& l : *looks_) {
        byTheme[l.theme].push_back(l.level);
        if (!l.sheet.empty()) bySheet[l.sheet].push_back(l.level);
    }
    for (const auto* groups : {&byTheme, &bySheet})
        for (const auto& [name, levels] : *groups) {
            std::string list;
            for (int n : levels) list += " " + std::to_string(n);
            EXPECT_LE(levels.size(), static_cast<size_t>(kMostLevelsPerLook))
                << "'" << name << "' lies under levels" << list;
        }
}

TEST_F(LevelLooks, NoTwoThemesShareASheet) {
    std::map<std::string, std::set<std::string>> themesOfSheet;
    for (const LevelLook& l : *looks_)
        if (!l.sheet.empty()) themesOfSheet[l.sheet].insert(l.theme);
    for (const auto& [sheet, themes] : themesOfSheet) {
        std::string list;
        for (const std::string& t : themes) list += " " + t;
        EXPECT_EQ(themes.size(), 1u) << "sheet " << sheet << " lies under themes" << list;
    }
}

TEST_F(LevelLooks, TheStartingBallStandsOutFromEveryFloorAndSheet) {
    for (const LevelLook& l : *looks_)
        for (const auto& [material, c] : l.surfaces) {
            const float apart =
                std::sqrt((c.r - ball_.r) * (c.r - ball_.r) + (c.g - ball_.g) * (c.g - ball_.g) +
                          (c.b - ball_.b) * (c.b - ball_.b));
            EXPECT_GE(apart, kStandsOut)
                << "Level " << l.level << " (" << l.theme << "): " << material
                << " is drawn close to the ball's colour";
        }
}

}  // namespace
}  // namespace levels_test
