// The ghost of the best run: kept with the best in the same write, replayed frame by frame on the
// next run, left alone by a run that is no best, kept aside when damaged, hidden on request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ballgame/engine/base/math.hpp"
#include "progress/ghost_record.hpp"
#include "support/test_game.hpp"

namespace progress_test {
namespace {

using testing_support::TestGame;

constexpr const char* kGhostLevel = "Test Progress Best";
constexpr const char* kGhostKey = "ghost.Test Progress Best";
constexpr const char* kBestKey = "best.Test Progress Best";

struct Frame {
    host::Vec3 ball;
    bool ghostShown;
    host::Vec3 ghost;
};

class GhostRun : public ::testing::Test {
  protected:
    // One run of the test level with the stick held at `forward` until the completion panel
    // shows (or `limit` frames): where the ball and the ghost stood after each frame.
    std::vector<Frame> play(float forward, int limit = 400) {
        TestGame g(store_);
        std::vector<Frame> out;
        if (!g.load(kGhostLevel)) return out;
        g.axis(0, forward);
        for (int i = 0; i < limit; ++i) {
            g.frames(1);
            const host::Entity& ghost = g.entity("hud/ghost");
            out.push_back(
                {g.entity("ball").position(), ghost.activeInHierarchy(), ghost.position()});
            if (g.entity("hud/panel").activeInHierarchy()) break;
        }
        errors_ = 0;
        for (const auto& line : g->log().lines())
            errors_ += line.find("ghost") != std::string::npos;
        return out;
    }
    std::string stored(const char* key) const { return store_->getString(key, ""); }

    std::shared_ptr<host::SettingsStore> store_{host::SettingsStore::openInMemory()};
    int errors_ = 0;
};

TEST_F(GhostRun, ASecondRunShowsTheGhostWhereTheFirstRunsBallWas) {
    const std::vector<Frame> first = play(1);
    ASSERT_GT(first.size(), 10u);
    ASSERT_LT(first.size(), 400u) << "the first run did not finish";
    for (const Frame& f : first) EXPECT_FALSE(f.ghostShown) << "no best yet, so no ghost";
    ASSERT_FALSE(stored(kGhostKey).empty());
    ASSERT_FALSE(stored(kBestKey).empty());

    // The second run holds still: the ghost alone moves, along the first run's path.
    const std::vector<Frame> second = play(0, static_cast<int>(first.size()) + 30);
    ASSERT_EQ(second.size(), first.size() + 30);
    for (size_t i = 0; i < second.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        ASSERT_TRUE(second[i].ghostShown);
        // Once the best run ended, its ghost rests where it finished.
        const host::Vec3 want = first[std::min(i, first.size() - 1)].ball;
        EXPECT_LT(glm::length(second[i].ghost - want), 0.001f);
    }
    EXPECT_GT(second.back().ghost.z - second.front().ghost.z, 4.0f);
    EXPECT_EQ(errors_, 0);
}

TEST_F(GhostRun, OnlyANewBestReplacesTheGhost) {
    const std::vector<Frame> slow = play(0.5f);
    ASSERT_LT(slow.size(), 400u);
    const std::string slowGhost = stored(kGhostKey), slowBest = stored(kBestKey);

    // Slower still: no best, so neither entry moves.
    ASSERT_LT(play(0.3f).size(), 400u);
    EXPECT_EQ(stored(kBestKey), slowBest);
    EXPECT_EQ(stored(kGhostKey), slowGhost);

    // Faster: a new best, and its path replaces the ghost.
    const std::vector<Frame> fast = play(1);
    ASSERT_LT(fast.size(), slow.size());
    EXPECT_NE(stored(kBestKey), slowBest);
    const auto ghost = game::decodeGhost(stored(kGhostKey));
    ASSERT_TRUE(ghost);
    ASSERT_EQ(ghost->positions.size(), fast.size());
    EXPECT_LT(glm::length(ghost->positions.back() - fast.back().ball), 0.001f);
}

TEST_F(GhostRun, ADamagedGhostIsKeptAsideAndTheNextBestStoresItsOwn) {
    ASSERT_TRUE(store_->setString(kBestKey, "coins=0 ms=90000"));
    ASSERT_TRUE(store_->setString(kGhostKey, "ghost1 2 0 0"));
    const std::vector<Frame> run = play(1);
    for (const Frame& f : run) EXPECT_FALSE(f.ghostShown);
    EXPECT_EQ(stored("ghost.Test Progress Best.unreadable"), "ghost1 2 0 0");
    const auto ghost = game::decodeGhost(stored(kGhostKey));
    ASSERT_TRUE(ghost);
    EXPECT_EQ(ghost->positions.size(), run.size());
    EXPECT_EQ(errors_, 1);
}

TEST_F(GhostRun, ThePlayersSettingHidesIt) {
    ASSERT_LT(play(1).size(), 400u);
    ASSERT_TRUE(store_->setInt("ghost", 0));
    for (const Frame& f : play(1)) EXPECT_FALSE(f.ghostShown);
}

TEST(GhostRecord, TextRoundTripsToTheMillimetreAndRefusesAnythingElse) {
    game::GhostRecord r;
    r.positions = {{0, 0.5f, 0}, {-1.2344f, 0.5f, 12.0006f}, {1e9f, -1e9f, 0}};
    const std::string text = game::encodeGhost(r);
    EXPECT_EQ(text, "ghost1 3 0 500 0 -1234 500 12001 100000000 -100000000 0");
    const auto back = game::decodeGhost(text);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->positions.size(), 3u);
    EXPECT_FLOAT_EQ(back->positions[1].x, -1.234f);
    EXPECT_FLOAT_EQ(back->positions[2].x, 100000.0f);

    for (const char* bad :
         {"", "ghost1", "ghost1 0", "ghost1 1 0 0", "ghost1 1 0 0 0 0", "ghost1 1 0 0 x",
          "ghost1 1  0 0 0", "ghost1 1 0 0 0 ", "ghost2 1 0 0 0", "ghost1 -1 0 0 0",
          "ghost1 1 0 0 100000001", "coins=1 ms=5"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(game::decodeGhost(bad));
    }
}

TEST(GhostRecord, ALongRunKeepsItsFirstFramesWithinTheBound) {
    game::GhostRecord r;
    r.positions.assign(game::kMaxGhostFrames + 500, host::Vec3(1, 2, 3));
    r.positions.back() = host::Vec3(9);
    const auto back = game::decodeGhost(game::encodeGhost(r));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->positions.size(), game::kMaxGhostFrames);
    EXPECT_EQ(back->positions.back(), host::Vec3(1, 2, 3));
    const std::string over = "ghost1 " + std::to_string(game::kMaxGhostFrames + 1);
    EXPECT_FALSE(game::decodeGhost(over));
}

}  // namespace
}  // namespace progress_test
