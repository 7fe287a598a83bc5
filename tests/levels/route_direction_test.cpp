// The camera follows from behind and looks along +z, so a ball heading towards it (-z) shows only
// a few metres ahead. Each level's route (tests/replays/levelNN.route, which its replay follows)
// heads that way for at most a sixth of its length, and only on short stretches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "levels/scene_files.hpp"
#include "support/test_game.hpp"

namespace levels_test {
namespace {

constexpr double kMostTowardsCamera = 1.0 / 6;
// Metres towards the camera in one go (legs across do not end a stretch, legs away do).
constexpr double kLongestStretchBack = 10;

struct RouteWay {
    double length = 0, towards = 0, longestStretch = 0;
};

// The way from (x, z) through the route's waypoints.
RouteWay routeWay(std::istream& route, double x, double z) {
    RouteWay w;
    double stretch = 0;
    std::string line;
    while (std::getline(route, line)) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string verb;
        double nx = 0, nz = 0;
        if (!(words >> verb) || verb != "to" || !(words >> nx >> nz)) continue;
        const double dx = nx - x, dz = nz - z;
        w.length += std::hypot(dx, dz);
        if (dz < 0) {
            w.towards -= dz;
            stretch -= dz;
            w.longestStretch = std::max(w.longestStretch, stretch);
        } else if (dz > 0) {
            stretch = 0;
        }
        x = nx;
        z = nz;
    }
    return w;
}

TEST(RouteWay, CountsOnlyTheWayTowardsTheCameraAndJoinsStretchesAcross) {
    // North 10, back 3, across 4, back 2, north 5: 24 m, 5 of them towards the camera in one go.
    std::istringstream route("scene X\nto 0 10\nto 0 7 # back\nto 4 7\njump\nto 4 5\nto 4 10\n");
    const RouteWay w = routeWay(route, 0, 0);
    EXPECT_DOUBLE_EQ(w.length, 24);
    EXPECT_DOUBLE_EQ(w.towards, 5);
    EXPECT_DOUBLE_EQ(w.longestStretch, 5);
}

class LevelRoute : public ::testing::TestWithParam<int> {};

TEST_P(LevelRoute, HeadsTowardsTheCameraLittleAndOnlyBriefly) {
    const int n = GetParam();
    testing_support::TestGame g;
    ASSERT_TRUE(g.load(levels_test::levelName(n)));
    const host::Entity& ball = g.entity("ball");
    const std::string name = levels_test::levelFile(n).substr(0, 7) + ".route";
    std::ifstream route(testing_support::sourceDir() / "tests" / "replays" / name);
    ASSERT_TRUE(route) << "no route " << name;
    const RouteWay w = routeWay(route, ball.position().x, ball.position().z);
    ASSERT_GT(w.length, 0) << name << " has no waypoints";
    EXPECT_LE(w.towards / w.length, kMostTowardsCamera)
        << name << ": " << w.towards << " of " << w.length << " m head towards the camera";
    EXPECT_LE(w.longestStretch, kLongestStretchBack)
        << name << ": " << w.longestStretch << " m towards the camera in one stretch";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelRoute, ::testing::Range(1, levels_test::levelCount() + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace levels_test
