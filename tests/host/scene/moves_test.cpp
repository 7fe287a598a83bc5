// A move by code reaches the components that hear moves on the moved entity and below it, in
// tree order, and the count of listeners each entity keeps for its subtree stays right through
// additions, reparenting and destruction.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/core/host.hpp"
#include "host/scene/engine_key_maker.hpp"
#include "support/test_host.hpp"

namespace host_scene_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::string>& heard() {
    static std::vector<std::string> lines;
    return lines;
}

// Registered: hearing moves is found from its override.
class MoveLog : public host::Component {
  public:
    static void describe(host::ClassBuilder<MoveLog>&) {}
    void onMovedByCode() override { heard().push_back(entity().name()); }
};

// Unregistered: says so itself.
class DeclaredMoveLog : public host::Component {
  public:
    DeclaredMoveLog() : Component(Hears::Moves) {}
    void onMovedByCode() override { heard().push_back(entity().name() + "*"); }
};

class Deaf : public host::Component {
  public:
    void onMovedByCode() override { heard().push_back("deaf"); }  // never declared: not called
};

class Moves : public ::testing::Test {
  protected:
    Moves() : game_(nullptr, [](host::ScriptRegistry& r) { r.add<MoveLog>("MoveLog"); }) {
        heard().clear();
        // r ─┬─ a
        //    └─ b (MoveLog) ── c (MoveLog, a deaf one, DeclaredMoveLog)
        r_ = &host().createEntity("r");
        a_ = &host().createEntity("a", r_);
        b_ = &host().createEntity("b", r_);
        c_ = &host().createEntity("c", b_);
        host().add<MoveLog>(*b_);
        host().add<MoveLog>(*c_);
        c_->addComponent(host::EngineKeyMaker::key(), std::make_unique<Deaf>());
        c_->addComponent(host::EngineKeyMaker::key(), std::make_unique<DeclaredMoveLog>());
    }
    ~Moves() override { heard().clear(); }
    host::Host& host() { return game_.host(); }
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(heard());
        return out;
    }

    testing_support::TestHost game_;
    host::Entity* r_;
    host::Entity* a_;
    host::Entity* b_;
    host::Entity* c_;
};

TEST_F(Moves, EachKindOfMoveReachesTheListenersBelowInTreeOrder) {
    const std::vector<std::pair<const char*, std::function<void(host::Entity&)>>> moves = {
        {"position",
         [](host::Entity& e) {
             e.setLocalPosition({1, 2, 3});
         }},
        {"rotation",
         [](host::Entity& e) {
             e.rotate({0, 1, 0}, 10);
         }},
        {"scale", [](host::Entity& e) { e.setLocalScale(2); }},
        {"world position",
         [](host::Entity& e) {
             e.setPosition({4, 0, 0});
         }},
    };
    for (const auto& [what, move] : moves) {
        move(*r_);
        EXPECT_THAT(take(), ElementsAre("b", "c", "c*")) << what;
        move(*b_);
        EXPECT_THAT(take(), ElementsAre("b", "c", "c*")) << what;
        move(*c_);
        EXPECT_THAT(take(), ElementsAre("c", "c*")) << what;
        move(*a_);
        EXPECT_THAT(take(), IsEmpty()) << what;
    }
    // The physics step's own pose is no move by code.
    c_->setSimulatedPose(host::EngineKeyMaker::key(), {0, 5, 0}, host::Quat(1, 0, 0, 0));
    EXPECT_THAT(take(), IsEmpty());
}

TEST_F(Moves, ListenersAreCountedPerSubtree) {
    EXPECT_EQ(r_->moveListeners(), 3u);
    EXPECT_EQ(a_->moveListeners(), 0u);
    EXPECT_EQ(b_->moveListeners(), 3u);
    EXPECT_EQ(c_->moveListeners(), 2u);

    // A component that overrides the hook without saying so is not counted and not called.
    a_->addComponent(host::EngineKeyMaker::key(), std::make_unique<Deaf>());
    a_->setLocalPosition({1, 0, 0});
    EXPECT_THAT(take(), IsEmpty());
    EXPECT_EQ(r_->moveListeners(), 3u);

    // Added later, under a silent entity: its ancestors hear of it.
    host::Entity& d = host().createEntity("d", a_);
    host().add<MoveLog>(d);
    EXPECT_EQ(a_->moveListeners(), 1u);
    EXPECT_EQ(r_->moveListeners(), 4u);
    a_->setLocalPosition({2, 0, 0});
    EXPECT_THAT(take(), ElementsAre("d"));
}

TEST_F(Moves, ReparentingCarriesTheCountAlong) {
    c_->setParent(a_);
    EXPECT_EQ(b_->moveListeners(), 1u);
    EXPECT_EQ(a_->moveListeners(), 2u);
    EXPECT_EQ(r_->moveListeners(), 3u);
    take();  // keeping the world pose was a move
    a_->setLocalPosition({1, 0, 0});
    EXPECT_THAT(take(), ElementsAre("c", "c*"));
    b_->setLocalPosition({1, 0, 0});
    EXPECT_THAT(take(), ElementsAre("b"));

    c_->setParent(nullptr);
    EXPECT_EQ(a_->moveListeners(), 0u);
    EXPECT_EQ(r_->moveListeners(), 1u);
    EXPECT_EQ(c_->moveListeners(), 2u);
    // A refused reparent (a cycle) changes no count.
    r_->setParent(b_);
    EXPECT_EQ(r_->parent(), nullptr);
    EXPECT_EQ(r_->moveListeners(), 1u);
    EXPECT_EQ(b_->moveListeners(), 1u);
}

TEST_F(Moves, DestroyedSubtreesLeaveTheCount) {
    host().destroy(*c_);
    game_.frames(1);
    EXPECT_EQ(b_->moveListeners(), 1u);
    EXPECT_EQ(r_->moveListeners(), 1u);
    r_->setLocalPosition({1, 0, 0});
    EXPECT_THAT(take(), ElementsAre("b"));
}

TEST_F(Moves, CopiesCountTheirOwnListeners) {
    host::Entity* copy = host().copyEntity(*b_, {0, 0, 0}, host::Quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    // Only registered components are copied: the unregistered one stays behind.
    EXPECT_EQ(copy->moveListeners(), 2u);
    EXPECT_EQ(r_->moveListeners(), 3u);
    copy->setLocalPosition({1, 0, 0});
    EXPECT_THAT(take(), ElementsAre("b", "c"));
}

}  // namespace
}  // namespace host_scene_test
