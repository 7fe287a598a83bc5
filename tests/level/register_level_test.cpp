// The level scripts' names: the numbered copies are one class per family, each copy's number
// kept in its class table.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "ballgame/engine/script/script_registry.hpp"
#include "level/turning_platform.hpp"
#include "support/test_game.hpp"

namespace level_test {
namespace {

using testing_support::TestGame;

// The numbered copies are one class each with the number as data: any number from the family's
// first names a copy (a new level's too), written any other way it names nothing.
TEST(NumberedCopies, NamesResolveToTheOneClassWithTheirNumber) {
    TestGame g;
    const auto& r = g->registry();
    struct Case {
        const char* name;
        const char* base;  // the class the copy shares, or nullptr when the name is unknown
        int number;
    };
    const Case cases[] = {
        {"CountDownTimer", "CountDownTimer", 0},
        {"CountDownTimer2", "CountDownTimer", 2},
        {"CountDownTimer30", "CountDownTimer", 30},
        {"CountDownTimer31", "CountDownTimer", 31},
        {"CountDownTimer1", nullptr, 0},
        {"CountDownTimer02", nullptr, 0},
        {"MyScript1", "MyScript", 1},
        {"MyScript31", "MyScript", 31},
        {"MyScript0", nullptr, 0},
        {"MyScript+7", nullptr, 0},
        {"MyScript7x", nullptr, 0},
        {"MyScript9999999999", nullptr, 0},
        {"LevelComplete1", "LevelComplete", 1},
        {"LevelComplete31", "LevelComplete", 31},
        {"RotateGround10", "RotateGround10", 10},
        {"RotateGround31", "RotateGround10", 31},
        {"RotateGround", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const host::ClassInfo* info = r.find(c.name);
        if (!c.base) {
            EXPECT_EQ(info, nullptr);
            continue;
        }
        ASSERT_NE(info, nullptr);
        const host::ClassInfo* base = r.find(c.base);
        ASSERT_NE(base, nullptr);
        EXPECT_EQ(info->name, c.name);
        EXPECT_EQ(info->copyNumber, c.number);
        EXPECT_EQ(info->typeId, base->typeId) << "a copy is not the base's class";
        ASSERT_EQ(info->fields.size(), base->fields.size());
        for (size_t i = 0; i < info->fields.size(); ++i)
            EXPECT_EQ(info->fields[i].name, base->fields[i].name);
        EXPECT_EQ(r.find(c.name), info) << "a second lookup made another table";
    }
}

// A name a family already answers to cannot be registered as a class of its own: a scene naming
// it would get one or the other depending on the order of registration.
TEST(NumberedCopies, ANameTheCopiesTakeIsRefusedAsAClassOfItsOwn) {
    host::ScriptRegistry r;
    r.addCopies<game::TurningPlatform>("RotateGround", 1);
    EXPECT_THROW(r.add<game::TurningPlatform>("RotateGround4"), std::logic_error);
    EXPECT_NO_THROW(r.add<game::TurningPlatform>("RotateGround"));
    EXPECT_NO_THROW(r.add<game::TurningPlatform>("RotateGround04"));
    EXPECT_THROW(r.addCopies<game::TurningPlatform>("Spinner", 0), std::logic_error);
    // The other way round: a family whose copies would take a class's name.
    r.add<game::TurningPlatform>("Turner12");
    EXPECT_THROW(r.addCopies<game::TurningPlatform>("Turner", 1), std::logic_error);
    EXPECT_NO_THROW(r.addCopies<game::TurningPlatform>("Turner", 13));
}

}  // namespace
}  // namespace level_test
