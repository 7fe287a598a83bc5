// What the store still refuses when the game ends is tried once more and named, not lost
// without a word.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <string>

#include "support/game_run.hpp"

namespace app_test {
namespace {

using testing_support::GameRun;

TEST(ExitSave, WritesStillRefusedAtExitAreNamed) {
    GameRun game;
    game.run("Menu", {}, 5);  // makes the store and the record
    const auto input = game.dir() / "buy.txt";
    std::ofstream(input) << "1 click ShopButton\n4 click Color 2\n5 click ColorBuySetButton\n";

    // Another process holds the write lock for the whole run.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((game.dir() / "data" / "settings.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto trace = game.run("Menu", input, 10);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    const std::vector<std::string> errors = trace.errors();
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back().rfind("settings: not saved before exit: \"save\" (", 0), 0u)
        << errors.back();
    EXPECT_NE(errors.back().find("locked"), std::string::npos) << errors.back();

    // Without the lock the same run saves, and says nothing.
    const auto saved = game.run("Menu", input, 10);
    EXPECT_TRUE(saved.errors().empty()) << saved.errors().front();
}

}  // namespace
}  // namespace app_test
