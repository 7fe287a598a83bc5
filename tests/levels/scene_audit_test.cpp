// Every scene of the game checked for what its author can get wrong: it loads and runs without
// errors, the references its scripts need are set, a level uses the classes of its own number,
// its coin target is its coins, its completion panel's buttons are bound, every scene name it
// hands on names a scene that exists, its goal has a beacon, a fall off any of its floors ends in
// a hazard zone, no two of its hazard zones overlap, and no two of its surfaces flicker in one
// plane. One case per scene file, so a failure names the scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ballgame/engine/components/collector.hpp"
#include "ballgame/engine/components/collider.hpp"
#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/class_info.hpp"
#include "ballgame/engine/ui/ui_components.hpp"
#include "collect/coin_gem.hpp"
#include "collect/coins_pickup.hpp"
#include "collect/score_gem.hpp"
#include "collect/scoring_system.hpp"
#include "host/core/host.hpp"
#include "level/ball_controller.hpp"
#include "level/countdown_timer.hpp"
#include "level/follow_player.hpp"
#include "level/level_goal.hpp"
#include "level/respawn_zone.hpp"
#include "levels/scene_files.hpp"
#include "levels/surface_overlaps.hpp"
#include "progress/button_next_level.hpp"
#include "progress/level_unlocked.hpp"
#include "progress/next_level.hpp"
#include "progress/pause_menu.hpp"
#include "scenery/demo_manager.hpp"
#include "shop/main_menu_shop.hpp"
#include "shop/player_look_manager.hpp"
#include "shop/save_manager.hpp"
#include "support/test_game.hpp"

namespace levels_test {
namespace {

using levels_test::SceneFile;

// Calls f(script, K) when `c` is a T: the base class (K = 0) or its numbered copy K.
template <class T, class F>
void visitNumbered(host::Component& c, F&& f) {
    // The cast matches T and classes derived from it, and other components are skipped without a
    // call. f receives the script as a T, so it can read just the fields the base declares,
    // whichever copy it is given.
    if (auto* t = dynamic_cast<T*>(&c)) f(*t, host::copyNumberOf(c));
}

// A component without class info gets a placeholder instead of a null dereference. The placeholder
// equals no script name, so hasClass and classNumber treat such a component as no match.
std::string className(const host::Component& c) {
    return c.classInfo() ? c.classInfo()->name : "(unregistered)";
}

// The scene id is preferred because it is what findBySceneId looks up; an entity without one falls
// back to its name.
std::string label(const host::Entity& e) {
    return "'" + (e.sceneId().empty() ? e.name() : e.sceneId()) + "'";
}

// Opens a failure message with the entity and the class, such as 'ball' MyScript7, so callers
// append just the field.
std::string where(const host::Entity& e, const host::Component& c) {
    return label(e) + " " + className(c);
}

// Every live entity, inactive ones included, in scene order.
std::vector<host::Entity*> everyEntity(const host::Host& h) {
    // Walks depth first with its own stack, a parent before its children. Roots and children are
    // pushed in reverse because the last one pushed is popped first: roots A (children B, C) and D
    // come out as A, B, C, D.
    std::vector<host::Entity*> out;
    std::vector<host::Entity*> stack(h.roots().rbegin(), h.roots().rend());
    while (!stack.empty()) {
        host::Entity* e = stack.back();
        stack.pop_back();
        // Skipping a dead entity here also leaves out its children, since they are pushed further
        // down.
        if (!e->alive()) continue;
        out.push_back(e);
        for (auto it = e->children().rbegin(); it != e->children().rend(); ++it)
            stack.push_back(*it);
    }
    return out;
}

// Searches depth first and returns the first match, or null. The root's own name is not tested, so
// a panel is never found as its own button.
host::Entity* descendantNamed(host::Entity& root, const std::string& name) {
    for (host::Entity* c : root.children()) {
        if (c->alive() && c->name() == name) return c;
        if (host::Entity* found = descendantNamed(*c, name)) return found;
    }
    return nullptr;
}

// Compares the whole registered name, so "MyScript" does not match MyScript7. visitNumbered is the
// one to use when base and copies should both match.
bool hasClass(const host::Entity& e, const std::string& name) {
    for (const auto& c : e.components())
        if (className(*c) == name) return true;
    return false;
}

// Each case builds a new game, loads its scene and lists the entities before the test body runs.
// The test bodies read that list; a body that runs frames must not rely on it afterwards, as the
// list is not refreshed.
class SceneAudit : public ::testing::TestWithParam<SceneFile> {
  protected:
    void SetUp() override {
        // A scene file that could not be read still has a case of its own and fails here with the
        // reader's message. A fatal failure in SetUp keeps the test body from running.
        ASSERT_TRUE(GetParam().error.empty()) << GetParam().error;
        auto previous = game_->log().listener;
        // The listener goes in before the first load so that errors logged while loading are
        // caught. The earlier listener is held by value and called first, because this assignment
        // replaces it and the log's usual output would otherwise stop.
        game_->log().listener = [this, previous](std::string_view line, bool isError) {
            if (previous) previous(line, isError);
            if (isError) errors_.emplace_back(line);
        };
        // The game opens on Menu and reaches every other screen from there, so what Menu keeps
        // alive (the shop's services, the music) is around. Menu's own faults are its own case's.
        if (GetParam().name != "Menu") {
            ASSERT_TRUE(game_.load("Menu"));
            errors_.clear();
        }
        ASSERT_TRUE(game_.load(GetParam().name));
        // Taken last, after the audited scene has replaced Menu, so that the pointers belong to
        // the scene under test.
        entities_ = everyEntity(game_.host());
    }

    const std::string& scene() const { return GetParam().name; }
    // Empty for a scene that is not a level; the level tests skip or return early on that.
    std::optional<int> level() const { return levels_test::levelNumber(scene()); }

    // Every script (or component) of the scene with the entity it sits on.
    template <class T>
    std::vector<std::pair<host::Entity*, T*>> all() const {
        // Gives one pair per component, so an entity carrying two matches appears twice.
        std::vector<std::pair<host::Entity*, T*>> out;
        for (host::Entity* e : entities_)
            for (T* t : e->getComponents<T>()) out.emplace_back(e, t);
        return out;
    }

    // Sum of what the scene's coin pickups add to the coin counter.
    int64_t coinTotal() const {
        // Two pickup classes count here, CoinsPickUp and ColectGems1; ColectGem1 and ColectGems2
        // do not. A new class that adds coins has to be added both here and in coinList, or the
        // coin target test compares against too small a sum.
        int64_t total = 0;
        for (auto [e, coin] : all<game::CoinsPickUp>()) total += coin->CoinsToAdd;
        for (auto [e, gem] : all<game::ColectGems1>()) total += gem->CoinsToAdd;
        return total;
    }

    // Breaks coinTotal down by pickup for the failure message, for example 'coin1'=1 'coin2'=3, so
    // a wrong target can be traced to one coin.
    std::string coinList() const {
        std::string out;
        for (auto [e, coin] : all<game::CoinsPickUp>())
            out += " " + label(*e) + "=" + std::to_string(coin->CoinsToAdd);
        for (auto [e, gem] : all<game::ColectGems1>())
            out += " " + label(*e) + "=" + std::to_string(gem->CoinsToAdd);
        return out.empty() ? " (none)" : out;
    }

    void expectSceneExists(const std::string& name, const std::string& what) {
        EXPECT_TRUE(game_->hasScene(name)) << what << " names \"" << name << "\": no such scene";
    }

    testing_support::TestGame game_;
    // Error lines logged since the last clear. They are stored as strings because the listener is
    // handed just a view of the line.
    std::vector<std::string> errors_;
    // Pointers the fixture does not own, in the order everyEntity found them. They hold for as
    // long as the loaded scene keeps those entities.
    std::vector<host::Entity*> entities_;
};

// The field's name is passed as text because the message cannot derive it from the reference. The
// check is not fatal, so one run lists all the unset fields it meets.
template <class T>
void expectSet(const host::Ref<T>& ref, const host::Entity& e, const host::Component& c,
               const std::string& field) {
    EXPECT_NE(ref.get(), nullptr) << where(e, c) << "." << field << " is unset";
}

// Errors are reported in two groups, those SetUp caught while loading and those from the frames
// run here, so the message tells which phase failed.
TEST_P(SceneAudit, LoadsAndRunsWithoutErrors) {
    for (const std::string& line : errors_) ADD_FAILURE() << "error at load: " << line;
    // Without this clear the load errors would be reported a second time after the frames.
    errors_.clear();
    game_.frames(30);
    for (const std::string& line : errors_) ADD_FAILURE() << "error in the first frames: " << line;
    // A script that opens another scene within these 30 frames would leave the errors above
    // describing the wrong scene.
    EXPECT_EQ(game_->sceneName(), scene()) << "the scene left by itself";
}

TEST_P(SceneAudit, NoSurfacesOverlapInOnePlane) {
    // Each description returned becomes a failure of its own; an empty result passes.
    for (const std::string& overlap : levels_test::coplanarOverlaps(game_.host()))
        ADD_FAILURE() << overlap;
}

// Checks both directions: a file named like a level must hold that level, and a level must not sit
// in a file named otherwise.
TEST_P(SceneAudit, LevelFileIsNamedAfterItsLevel) {
    const std::string& file = GetParam().file;
    // The pattern is "level", two digits and ".json", 5 + 2 + 5 = 12 characters. The size is
    // tested first so that indexing the digits and taking the substring stay in range. The casts
    // are needed because isdigit is undefined for negative char values.
    const bool levelFile = file.size() == 12 && file.rfind("level", 0) == 0 &&
                           std::isdigit(static_cast<unsigned char>(file[5])) &&
                           std::isdigit(static_cast<unsigned char>(file[6])) &&
                           file.substr(7) == ".json";
    if (levelFile) {
        // For level07.json the two characters "07" convert to 7, and the scene must carry the name
        // of level 7.
        EXPECT_EQ(scene(), levels_test::levelName(std::stoi(file.substr(5, 2))))
            << file << " holds the wrong scene name";
    } else if (level()) {
        ADD_FAILURE() << scene() << " is in " << file << ", not in "
                      << levels_test::levelFile(*level());
    }
}

// One pass over the components, with a separate test per class instead of an else chain. A script
// added to the game with a required reference needs its own test here, since an unknown class
// passes unnoticed.
TEST_P(SceneAudit, ReferencesTheScriptsNeedAreSet) {
    const int64_t coins = coinTotal();
    for (host::Entity* e : entities_) {
        for (const auto& owned : e->components()) {
            host::Component& c = *owned;
            visitNumbered<game::BallController>(
                c, [&](auto& s, int) { expectSet(s.completeLevelUI, *e, c, "completeLevelUI"); });
            visitNumbered<game::LevelGoal>(
                c, [&](auto& s, int) { expectSet(s.MyScript, *e, c, "MyScript"); });
            if (auto* s = dynamic_cast<game::FollowPlayer*>(&c))
                expectSet(s->player, *e, c, "player");
            if (auto* s = dynamic_cast<game::Respawn*>(&c))
                expectSet(s->Respawn1, *e, c, "Respawn1");
            if (auto* s = dynamic_cast<game::ScoringSystem*>(&c))
                expectSet(s->scoreText, *e, c, "scoreText");
            // A pickup without a sound still counts; it is only silent.
            if (auto* s = dynamic_cast<game::CoinsPickUp*>(&c))
                expectSet(s->collectSound, *e, c, "collectSound");
            if (auto* s = dynamic_cast<game::ColectGems1*>(&c))
                expectSet(s->collectSound, *e, c, "collectSound");
            if (auto* s = dynamic_cast<game::ColectGem1*>(&c))
                expectSet(s->collectSound, *e, c, "collectSound");
            if (auto* s = dynamic_cast<game::ColectGems2*>(&c))
                expectSet(s->collectSound, *e, c, "collectSound");
            if (auto* s = dynamic_cast<game::LevelUnlocked*>(&c)) {
                // Entry 0 is not checked and max_level is exclusive: with max_level 4, entries 1,
                // 2 and 3 must be set. The size is compared before indexing, so a list that is too
                // short fails instead of being read past its end.
                for (int32_t i = 1; i < s->max_level; ++i) {
                    const auto at = static_cast<size_t>(i);
                    EXPECT_TRUE(at < s->levelUnlocked.size() && s->levelUnlocked[at].get())
                        << where(*e, c) << ".levelUnlocked[" << i << "] is unset (max_level "
                        << s->max_level << ")";
                }
            }
            if (auto* s = dynamic_cast<game::NextLevel*>(&c)) {
                // The entity can only show when the count can equal the target and some
                // unlocked level lies below max_level.
                const bool reachable =
                    s->max_level >= 2 && s->Coins_To_Unlocked >= 0 && s->Coins_To_Unlocked <= coins;
                // With 4 coins in the scene a target of 4 needs the reference, while a target of 5
                // or a max_level of 1 does not. For a level's hud, a target that differs from the
                // coins is reported by CoinTargetIsTheSumOfTheLevelsCoins.
                if (reachable) expectSet(s->Next_Level, *e, c, "Next_Level");
            }
            if (auto* s = dynamic_cast<game::MainMenuShop*>(&c)) {
                expectSet(s->colorPanel, *e, c, "colorPanel");
                expectSet(s->trailPanel, *e, c, "trailPanel");
                expectSet(s->scoreText, *e, c, "scoreText");
                expectSet(s->colorBuySetText, *e, c, "colorBuySetText");
                expectSet(s->trailBuySetText, *e, c, "trailBuySetText");
                // These are static instances, not references in the scene, and are expected to
                // remain from the Menu load in SetUp. The instance is tested before its state is
                // read.
                EXPECT_TRUE(game::SaveManager::Instance && game::SaveManager::Instance->state)
                    << where(*e, c) << ": no SaveManager with a record, on the way from Menu";
                EXPECT_TRUE(game::Manager::Instance)
                    << where(*e, c) << ": no Manager, on the way from Menu";
            }
            if (auto* s = dynamic_cast<game::Manager*>(&c)) {
                // The shop's panels have ten buttons, entry i for colour or trail i.
                EXPECT_EQ(s->playerColors.size(), 10u) << where(*e, c) << ".playerColors";
                EXPECT_EQ(s->playerTrail.size(), 10u) << where(*e, c) << ".playerTrail";
                // Runs over the entries present, not a fixed ten, so a list of the wrong length
                // gives a size failure without an out-of-range read.
                for (size_t i = 0; i < s->playerTrail.size(); ++i)
                    EXPECT_NE(s->playerTrail[i].get(), nullptr)
                        << where(*e, c) << ".playerTrail[" << i << "] is unset";
            }
            if (auto* s = dynamic_cast<game::PauseMenu*>(&c)) {
                expectSet(s->panel, *e, c, "panel");
                expectSet(s->button, *e, c, "button");
            }
            if (auto* s = dynamic_cast<game::DemoManager*>(&c)) {
                expectSet(s->text, *e, c, "text");
                // Checked apart from the loop below, which would pass silently on an empty list.
                EXPECT_FALSE(s->effects.empty()) << where(*e, c) << ".effects is empty";
                for (size_t i = 0; i < s->effects.size(); ++i)
                    EXPECT_NE(s->effects[i].get(), nullptr)
                        << where(*e, c) << ".effects[" << i << "] is unset";
            }
        }
    }
}

// MyScript4, RotateGround10, ...: the name's number, or nothing for other classes.
std::optional<int> classNumber(const std::string& name) {
    // No prefix here begins with another one: Rotate2Ground5 does not start with "RotateGround".
    // The order of the list therefore does not affect the result.
    for (const std::string prefix :
         {"MyScript", "LevelComplete", "CountDownTimer", "RotateGround", "Rotate2Ground"}) {
        // Skips a bare base name such as MyScript. Without the size test its empty remainder would
        // pass the digit check, and stoi throws on empty text.
        if (name.size() <= prefix.size() || name.rfind(prefix, 0) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        // Up to two digits count as a level number, so MyScript4 gives 4 and RotateGround10 gives
        // 10. Anything else after the prefix, three digits included, leaves the class without a
        // number.
        if (digits.size() <= 2 && std::all_of(digits.begin(), digits.end(), [](char ch) {
                return std::isdigit(static_cast<unsigned char>(ch));
            }))
            return std::stoi(digits);
    }
    return std::nullopt;
}

// The first loop covers scenes of every kind, so a numbered class in a menu or shop scene fails
// too. The checks after it follow the chain of references in a level: ball, completion panel, goal
// and timer.
TEST_P(SceneAudit, LevelUsesTheClassesOfItsNumber) {
    const std::optional<int> n = level();
    for (host::Entity* e : entities_) {
        for (const auto& c : e->components()) {
            const std::string name = className(*c);
            // Outside a level n is empty and any numbered class fails. In a level the numbers must
            // be equal, so MyScript4 in level 5 is reported as belonging to level 4.
            if (const auto k = classNumber(name)) {
                EXPECT_TRUE(n && *k == *n)
                    << where(*e, *c) << " belongs in " << levels_test::levelName(*k);
            } else if (n && (name == "MyScript" || name == "LevelComplete" ||
                             (name == "CountDownTimer" && *n != 1))) {
                // Plain MyScript and LevelComplete are refused in each level, plain CountDownTimer
                // in each level but the first. Unnumbered RotateGround and Rotate2Ground are let
                // through.
                ADD_FAILURE() << where(*e, *c) << ": a level uses its numbered copy";
            }
        }
    }
    if (!n) return;

    const std::string num = std::to_string(*n);
    host::Entity* ball = game_->findBySceneId("ball");
    // Fatal, because the checks below dereference the ball.
    ASSERT_NE(ball, nullptr) << "no entity with id 'ball'";
    EXPECT_TRUE(hasClass(*ball, "MyScript" + num)) << "the ball lacks MyScript" << num;
    EXPECT_EQ(ball->tag(), "Player") << "the ball's tag";
    EXPECT_NE(ball->getComponent<host::Collector>(), nullptr)
        << "the ball has no Collector: it takes no coins";
    // Asking for the base type Component lists the ball's components whatever their class;
    // visitNumbered then picks out the controllers.
    for (auto* s : ball->getComponents<host::Component>()) {
        visitNumbered<game::BallController>(*s, [&](auto& script, int) {
            const host::Entity* panel = script.completeLevelUI.get();
            EXPECT_TRUE(panel && panel->sceneId() == "hud/panel")
                << where(*ball, *s) << ".completeLevelUI is not 'hud/panel'";
        });
    }

    // Exactly one: none would leave the level without a pause menu, and a second one fails as
    // well.
    EXPECT_EQ(all<game::PauseMenu>().size(), 1u) << "a level has one pause button and panel";

    host::Entity* goal = game_->findBySceneId("goal");
    ASSERT_NE(goal, nullptr) << "no entity with id 'goal'";
    EXPECT_TRUE(hasClass(*goal, "LevelComplete" + num)) << "the goal lacks LevelComplete" << num;
    for (auto* s : goal->getComponents<host::Component>()) {
        visitNumbered<game::LevelGoal>(*s, [&](auto& script, int k) {
            // The reference must lead to the controller on this very ball, compared by entity
            // address. A controller of the right class on another entity fails, and the null test
            // comes before the dereference.
            const auto* controller = script.MyScript.get();
            EXPECT_TRUE(k == *n && controller && &controller->entity() == ball)
                << where(*goal, *s) << ".MyScript is not the ball's MyScript" << num;
        });
    }

    // Level 1 uses the class without a number, level 7 uses CountDownTimer7. The timer may sit on
    // any entity of the scene.
    const std::string timer = *n == 1 ? "CountDownTimer" : "CountDownTimer" + num;
    bool timed = false;
    for (host::Entity* e : entities_) timed = timed || hasClass(*e, timer);
    EXPECT_TRUE(timed) << "no " << timer << " in the level";
}

TEST_P(SceneAudit, CoinTargetIsTheSumOfTheLevelsCoins) {
    if (!level()) GTEST_SKIP() << "not a level";
    host::Entity* hud = game_->findBySceneId("hud");
    ASSERT_NE(hud, nullptr) << "no hud prefab instance with id 'hud'";
    auto* progress = hud->getComponent<game::NextLevel>();
    ASSERT_NE(progress, nullptr) << "the hud has no NextLevel";
    // The two must be equal, not merely within reach: coins worth 1, 1 and 2 need a target of
    // exactly 4.
    EXPECT_EQ(progress->Coins_To_Unlocked, coinTotal())
        << "hud coinsToUnlock against the coins:" << coinList();
}

TEST_P(SceneAudit, GoalOfALevelHasItsBeacon) {
    if (!level()) GTEST_SKIP() << "not a level";
    host::Entity* goal = game_->findBySceneId("goal");
    ASSERT_NE(goal, nullptr) << "no entity with id 'goal'";
    // Matches by name and by place, within 0.01 of the goal's position, so moving the goal without
    // its beacon fails.
    const bool marked = std::any_of(entities_.begin(), entities_.end(), [&](host::Entity* e) {
        return e->name() == "GoalBeacon" && glm::distance(e->position(), goal->position()) < 0.01f;
    });
    EXPECT_TRUE(marked) << "no goal_beacon stands at the goal";
}

TEST_P(SceneAudit, EveryFloorOfALevelHasAHazardZoneBelow) {
    if (!level()) GTEST_SKIP() << "not a level";
    // Collects the trigger boxes of entities with a Respawn script; a box on such an entity that
    // is not a trigger is no zone.
    std::vector<std::pair<host::Entity*, host::BoxCollider*>> zones;
    for (auto [e, respawn] : all<game::Respawn>())
        for (auto* box : e->getComponents<host::BoxCollider>())
            if (box->isTrigger) zones.emplace_back(e, box);
    for (auto [e, floor] : all<host::BoxCollider>()) {
        // Triggers are no floors, and boxes for which solidBody() is set are left out as well.
        if (floor->isTrigger || floor->solidBody()) continue;
        const host::Vec3 centre = e->position();
        // The floor's centre is taken into the zone's own space, where the box is its plain size
        // around the origin and the zone's turn and scale are already undone. A zone of size 1
        // scaled by 40 accepts local x from -0.5 to 0.5, which is 20 m to each side. Height is
        // compared in world space.
        const bool caught = std::any_of(zones.begin(), zones.end(), [&](const auto& zone) {
            const auto [z, box] = zone;
            const glm::vec3 local = glm::inverse(z->worldMatrix()) * glm::vec4(centre, 1);
            return z->position().y < centre.y && std::abs(local.x) <= box->size.x / 2 &&
                   std::abs(local.z) <= box->size.z / 2;
        });
        EXPECT_TRUE(caught) << label(*e)
                            << " has no hazard zone under it: a fall off it never ends";
    }
}

// A ball entering two zones at once would be put back twice, to two points, vibrating twice:
// zones may touch, never overlap. Boxes are taken as the world boxes around them, so a turned
// zone is held to the room it takes.
TEST_P(SceneAudit, NoTwoHazardZonesOverlap) {
    // A zone as the corners of its world box; the entity is kept to name it in the message.
    struct Zone {
        host::Entity* entity;
        glm::vec3 low, high;
    };
    std::vector<Zone> zones;
    for (auto [e, respawn] : all<game::Respawn>()) {
        for (auto* box : e->getComponents<host::BoxCollider>()) {
            if (!box->isTrigger) continue;
            const glm::mat4 m = e->worldMatrix();
            const glm::vec3 centre = m * glm::vec4(0, 0, 0, 1);
            // The matrix columns are the box's axes with turn and scale applied. Adding the
            // absolute half axes gives the half extents of the surrounding world box: a zone 2
            // wide and 2 deep, turned 45 degrees about y, reaches 0.707 + 0.707 = 1.414 along x
            // and z.
            glm::vec3 half(0);
            for (int axis = 0; axis < 3; ++axis)
                half += glm::abs(glm::vec3(m[axis]) * (box->size[axis] / 2));
            zones.push_back({e, centre - half, centre + half});
        }
    }
    // Zones laid edge to edge can overlap by a rounding error, so up to a millimetre counts as
    // touching.
    constexpr float kTouch = 1e-3f;
    // j starts after i, so each pair is compared once and no zone is compared with itself.
    for (size_t i = 0; i < zones.size(); ++i)
        for (size_t j = i + 1; j < zones.size(); ++j) {
            const Zone& a = zones[i];
            const Zone& b = zones[j];
            // Per axis this is the shared length. Spans 0 to 10 and 8 to 15 share 10 - 8 = 2,
            // spans that touch give 0 and spans apart give a negative number. Boxes overlap when
            // all three axes are positive, hence the joint test below.
            const glm::vec3 depth = glm::min(a.high, b.high) - glm::max(a.low, b.low);
            if (depth.x > kTouch && depth.y > kTouch && depth.z > kTouch)
                ADD_FAILURE() << "hazard zones " << label(*a.entity) << " and " << label(*b.entity)
                              << " overlap by " << depth.x << " x " << depth.y << " x " << depth.z
                              << " m: a ball entering both respawns twice";
        }
}

template <class Script>
bool isA(const host::Component* c) {
    // A null component gives false, so a listener without a target is rejected and not
    // dereferenced.
    return dynamic_cast<const Script*>(c) != nullptr;
}

TEST_P(SceneAudit, CompletionPanelButtonsAreBound) {
    const std::optional<int> n = level();
    // Gathered from the ball controllers of any scene, so a completion panel outside the levels is
    // checked too.
    std::vector<std::pair<host::Entity*, host::Entity*>> panels;  // (ball, panel)
    for (host::Entity* e : entities_)
        for (auto* s : e->getComponents<host::Component>())
            visitNumbered<game::BallController>(*s, [&](auto& script, int) {
                // An unset panel is passed over here, as ReferencesTheScriptsNeedAreSet already
                // reports it.
                if (host::Entity* panel = script.completeLevelUI.get())
                    panels.emplace_back(e, panel);
            });
    if (n) {
        // Needed because the loop over the panels would pass without a check if there were none.
        EXPECT_FALSE(panels.empty()) << "the level has no completion panel";
    }

    // Level 7 must lead to level 8, and the highest level to "Main". Adding a level therefore
    // changes what the former last level's button has to name. Outside levels the value is not
    // compared.
    const std::string next =
        n ? (*n < levels_test::levelCount() ? levels_test::levelName(*n + 1) : "Main") : "";
    for (auto [ball, panel] : panels) {
        const std::string what = "completion panel " + label(*panel) + " of " + label(*ball);
        // The button's listener bound to `op` on a script that `isTarget` accepts; null when
        // there is none.
        auto boundOp = [&, panel = panel](const char* buttonName, const char* op,
                                          bool (*isTarget)(const host::Component*) =
                                              isA<game::NextLevel>) -> const host::BoundListener* {
            // panel is the lambda's own copy, since a C++17 lambda cannot capture a structured
            // binding directly.
            host::Entity* button = descendantNamed(*panel, buttonName);
            if (!button) {
                ADD_FAILURE() << what << " has no " << buttonName;
                return nullptr;
            }
            auto* control = button->getComponent<host::ButtonControl>();
            if (control)
                for (const host::BoundListener& l : control->onClick)
                    if (l.op && l.op->name == op && isTarget(l.target)) return &l;
            // Reached both when the button has no ButtonControl and when none of its listeners has
            // the right operation and target. The failure is recorded here, so callers just have
            // to cope with null.
            ADD_FAILURE() << what << ": " << buttonName << " is not bound to its operation " << op;
            return nullptr;
        };
        if (const host::BoundListener* l = boundOp("NextButton", "Next")) {
            EXPECT_FALSE(l->arg.text.empty()) << what << ": NextButton names no scene";
            expectSceneExists(l->arg.text, what + "'s NextButton");
            if (n) {
                EXPECT_EQ(l->arg.text, next) << what << ": NextButton opens the wrong scene";
            }
        }
        // Operation names are compared by case: "next" is a different operation from the "Next"
        // above. The result is dropped because boundOp has already reported a missing binding.
        boundOp("MenuButton", "next");
        // Retry is bound to a ButtonNextLevel script, not to the NextLevel that boundOp expects by
        // default, although the operation itself is called NextLevel.
        if (const host::BoundListener* l =
                boundOp("RetryButton", "NextLevel", isA<game::ButtonNextLevel>);
            l && n) {
            EXPECT_EQ(l->arg.text, levels_test::levelName(*n))
                << what << ": Retry opens another scene";
        }
    }
}

// Covers three sources of scene names: arguments of button listeners, num_level of NextLevel
// scripts and levelToLoad of the timers.
TEST_P(SceneAudit, SceneNamesHandedOnExist) {
    std::vector<const game::NextLevel*> choosers;  // targets of a bound _level
    for (auto [e, control] : all<host::ButtonControl>()) {
        for (const host::BoundListener& l : control->onClick) {
            const std::string what =
                label(*e) + " onClick " + l.targetId + (l.op ? "." + l.op->name : std::string());
            // Reported and skipped, because the checks below read both the operation and the
            // target.
            if (!l.target || !l.op) {
                ADD_FAILURE() << what << " is not bound to an operation";
                continue;
            }
            // The argument is taken as a scene name just for these two pairs of operation and
            // script class; for other operations it is not looked at.
            const bool opensScene =
                (l.op->name == "Next" && dynamic_cast<game::NextLevel*>(l.target)) ||
                (l.op->name == "NextLevel" && dynamic_cast<game::ButtonNextLevel*>(l.target));
            if (opensScene) expectSceneExists(l.arg.text, what);
            if (l.op->name == "_level")
                if (auto* chooser = dynamic_cast<game::NextLevel*>(l.target))
                    choosers.push_back(chooser);
        }
    }
    // Slider listeners are held to being bound; their arguments are not checked.
    for (auto [e, slider] : all<host::SliderControl>())
        for (const host::BoundListener& l : slider->onValueChanged)
            EXPECT_TRUE(l.target && l.op)
                << label(*e) << " onValueChanged " << l.targetId << " is not bound to an operation";
    for (auto [e, s] : all<game::NextLevel>()) {
        // num_level matters when some button calls _level on this script. Without such a button it
        // may stay empty, but a name that is filled in must still exist.
        const bool chosen = std::find(choosers.begin(), choosers.end(), s) != choosers.end();
        if (chosen || !s->num_level.empty())
            expectSceneExists(s->num_level, where(*e, *s) + ".num_level");
    }
    for (host::Entity* e : entities_)
        for (auto* c : e->getComponents<host::Component>())
            visitNumbered<game::CountDown>(*c, [&](auto& timer, int) {
                // Applies to the base timer and its numbered copies, in scenes of any kind.
                expectSceneExists(timer.levelToLoad, where(*e, *c) + ".levelToLoad");
            });
}

std::string caseName(const ::testing::TestParamInfo<SceneFile>& info) {
    // GoogleTest needs unique names made of letters, digits and underscores, so "Level 7" becomes
    // Level_7. An unreadable file has no scene name and uses its file name, giving for example
    // level07_json_unreadable.
    std::string name = info.param.name.empty() ? info.param.file + "_unreadable" : info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

// The scene list is evaluated while tests are registered, before any of them runs, so a read error
// travels in the parameter and is reported in SetUp.
INSTANTIATE_TEST_SUITE_P(EveryScene, SceneAudit, ::testing::ValuesIn(levels_test::sceneFiles()),
                         caseName);

TEST(GameScenes, TheScenesScriptsOpenByNameExist) {
    testing_support::TestGame g;
    // This list is kept by hand; SceneNamesHandedOnExist sees just the names stored in scene data.
    for (const char* name : {"Menu", "Main", "Level 1", "Level 2", "Shop", "Effects"})
        EXPECT_TRUE(g->hasScene(name)) << "no scene named \"" << name << "\"";
}

// The menu's ball (a unit sphere) sits on its floor's top face: neither sunk into it nor floating.
TEST(GameScenes, TheMenuBallRestsOnItsFloor) {
    testing_support::TestGame g;
    ASSERT_TRUE(g.load("Menu"));
    const host::Entity& ball = g.entity("ball");
    const host::Entity& floor = g.entity("floor");
    // A unit sphere has radius 0.5, so half the scale is its radius: centre at y 1 with scale 2
    // puts the lowest point at 0. The floor's top is found likewise from its centre and half its
    // height.
    const float bottom = ball.position().y - ball.lossyScale().y / 2;
    const float top = floor.position().y + floor.lossyScale().y / 2;
    EXPECT_NEAR(bottom, top, 1e-3f) << "the ball's lowest point against the floor's top";
    // Equal heights alone would also pass with the ball beside the floor, so its centre must lie
    // within the floor's width and depth.
    EXPECT_LE(std::abs(ball.position().x - floor.position().x), floor.lossyScale().x / 2);
    EXPECT_LE(std::abs(ball.position().z - floor.position().z), floor.lossyScale().z / 2);
}

TEST(GameScenes, AllThirtyLevelsExist) {
    // A lower bound, so further levels may be added. Because the count stops at the first gap, a
    // missing level 12 gives 11 and fails here.
    EXPECT_GE(levels_test::levelCount(), 30) << "the game ships thirty levels";
}

// The level count is how far "Level 1", "Level 2", ... go: a level past a gap would never be
// counted, so neither its tile nor the tests would reach it.
TEST(GameScenes, LevelNumbersRunWithoutAGap) {
    for (const SceneFile& scene : levels_test::sceneFiles()) {
        if (const auto n = levels_test::levelNumber(scene.name)) {
            // With levels 1 to 11 and 13 present the count is 11, and level 13 is reported as
            // lying beyond the gap.
            EXPECT_LE(*n, levels_test::levelCount())
                << scene.file << " holds " << scene.name << " after a missing level";
        }
    }
}

}  // namespace
}  // namespace levels_test
