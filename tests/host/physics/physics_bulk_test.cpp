// Many objects added at once (a large scene) go into the broadphase in bulk: they must touch,
// sense and rest as objects added a few at a time do, whatever their layout, and the same calls
// must still give the same bits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/physics/bulk_broadphase.hpp"
#include "physics_scene.hpp"

namespace host_physics_test {

using namespace host;
using namespace host::physics;

namespace {

// When the box the ball rests on goes (the ball then falls onto the next one down): while the
// boxes wait to join, or once they have settled among the still objects.
enum class Removal { Never, BeforeTheFirstStep, AfterSettling };

struct Layout {
    const char* name;
    size_t count;
    bool column;  // boxes stacked in a column, else on a square grid
    Removal removal;
};

void PrintTo(const Layout& l, std::ostream* os) {
    *os << l.name;
}

// Static unit boxes and a ball resting on one of them (the landing box) inside a trigger: both
// touch from the first step, which only pairs made as the objects join can show.
class StaticField {
  public:
    StaticField(PhysicsWorld& world, const Layout& l) : world_(world) {
        const size_t side = static_cast<size_t>(std::ceil(std::sqrt(double(l.count))));
        const size_t landing = l.column ? l.count - 1 : side / 2 * side + side / 2;
        ObjectDesc box;
        box.shape.kind = ShapeKind::Box;
        box.shape.halfExtents = glm::vec3(0.5f);
        box.motion = Motion::Static;
        for (size_t i = 0; i < l.count; ++i) {
            box.position = l.column ? glm::vec3(0, float(i), 0)
                                    : glm::vec3(float(i % side), 0, float(i / side));
            box.user = 1000 + i;
            const ObjectId id = world_.add(box);
            if (i == landing) landingBox = id, top = box.position + glm::vec3(0, 0.5f, 0);
            if (l.column && i + 2 == l.count) below = id;
        }
        // The ball's radius is 0.5.
        ball = world_.add(ballDesc(top + glm::vec3(0, 0.5f, 0), 8));
        trigger = world_.add(triggerDesc(top + glm::vec3(0, 0.5f, 0), glm::vec3(0.3f), 7));
        if (l.removal == Removal::BeforeTheFirstStep) removeLandingBox();
    }

    void removeLandingBox() {
        world_.remove(landingBox);
        landingBox = below;
        top.y -= 1;
    }

    PhysicsWorld& world_;
    ObjectId landingBox, below, trigger, ball;
    glm::vec3 top{0.0f};  // of the landing box
};

class BulkAdd : public ::testing::TestWithParam<Layout> {};

TEST_P(BulkAdd, ALargeFieldTouchesSensesAndCarriesAsASmallOneDoes) {
    const Layout& l = GetParam();
    PhysicsWorld world;
    StaticField field(world, l);
    int entered = -1, landed = -1;
    for (int s = 0; s < 150; ++s) {
        if (s == 10 && l.removal == Removal::AfterSettling) {
            field.removeLandingBox();
            landed = -1;
        }
        world.step(kDt);
        for (const TriggerEnter& e : world.triggerEnters())
            if (e.trigger == field.trigger && e.other == field.ball && entered < 0) entered = s;
        for (const ContactBegin& c : world.contactBegins())
            if (((c.a == field.ball && c.b == field.landingBox) ||
                 (c.b == field.ball && c.a == field.landingBox)) &&
                landed < 0)
                landed = s;
        if (l.removal == Removal::Never) {
            ASSERT_NEAR(world.position(field.ball).y, field.top.y + 0.5f, 0.02f) << "step " << s;
        }
    }
    EXPECT_EQ(entered, 0);
    if (l.removal == Removal::Never) {
        EXPECT_EQ(landed, 0);
    } else {
        EXPECT_GT(landed, 0);
    }
    // At rest on the landing box's top.
    EXPECT_NEAR(world.position(field.ball).y, field.top.y + 0.5f, 0.02f);
    EXPECT_NEAR(world.position(field.ball).x, field.top.x, 0.02f);
    EXPECT_NEAR(world.position(field.ball).z, field.top.z, 0.02f);
}

const size_t kLarge = BulkBroadphase::kBulk + 500;

INSTANTIATE_TEST_SUITE_P(
    Layouts, BulkAdd,
    ::testing::Values(Layout{"SmallColumn", 100, true, Removal::Never},
                      Layout{"SmallColumnLosingItsTopLater", 100, true, Removal::AfterSettling},
                      Layout{"LargeColumn", kLarge, true, Removal::Never},
                      Layout{"LargeColumnLosingItsTopAtOnce", kLarge, true,
                             Removal::BeforeTheFirstStep},
                      Layout{"LargeColumnLosingItsTopLater", kLarge, true, Removal::AfterSettling},
                      Layout{"SmallGrid", 100, false, Removal::Never},
                      Layout{"LargeGrid", kLarge, false, Removal::Never}),
    [](const ::testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

TEST(BulkAdd, TheSameLargeFieldGivesTheSameBits) {
    const Layout l{"LargeGrid", kLarge, false, Removal::Never};
    PhysicsWorld a, b;
    StaticField fa(a, l), fb(b, l);
    for (int s = 0; s < 120; ++s) {
        a.step(kDt);
        b.step(kDt);
        const glm::vec3 pa = a.position(fa.ball), pb = b.position(fb.ball);
        ASSERT_EQ(std::memcmp(&pa, &pb, sizeof pa), 0) << "step " << s;
        ASSERT_EQ(a.contactBegins().size(), b.contactBegins().size()) << "step " << s;
    }
}

}  // namespace
}  // namespace host_physics_test
