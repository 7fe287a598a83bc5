// The same calls give bit-identical results, even with two worlds stepping side by side.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "physics_scene.hpp"

namespace host_physics_test {

using namespace host;
using namespace host::physics;

namespace {

// A busy little level: a turning platform, a trigger, balls and boxes that collide, get
// forces, teleports, removals, disabling and rescaling along the way.
class Scripted {
  public:
    // Start values depend only on i and objects are added in a fixed order, so two worlds set up
    // here receive identical calls.
    explicit Scripted(PhysicsWorld& world) : world_(world) {
        world_.add(floorDesc());
        ObjectDesc platform;
        platform.shape.kind = ShapeKind::Box;
        platform.shape.halfExtents = {2, 0.25f, 2};
        platform.position = {0, 0.25f, 0};
        platform_ = world_.add(platform);
        trigger_ = world_.add(triggerDesc({5, 1, 0}, {1, 1, 1}));
        // Odd i gives a box and even i a ball, each 1.1 higher than the last so that they come
        // down one after another. For i = 3 it is a box at (-0.3, 4.3, 0.9) with a drag of 0.3.
        for (int i = 0; i < 8; ++i) {
            ObjectDesc d =
                (i % 2) ? boxDesc({-1.5f + 0.4f * i, 1.0f + 1.1f * i, 0.3f * i}, glm::vec3(0.3f))
                        : ballDesc({-1.5f + 0.4f * i, 1.0f + 1.1f * i, -0.2f * i});
            d.rollingFriction = 0.05f;
            d.linearDrag = 0.1f * i;
            d.user = 100 + i;
            bodies_.push_back(world_.add(d));
        }
    }

    // Expects n to count up from 0 by one per call, since the script is keyed to exact step
    // numbers.
    void stepOnce(int n) {
        // The angle is computed from n rather than added up, so it depends on nothing kept between
        // calls.
        world_.setKinematicPose(platform_, {0, 0.25f, 0}, yaw(0.03f * n));
        // Step 50 pushes body 2, and step 200 wraps round to body 0.
        if (n % 25 == 0) world_.addForce(bodies_[n / 25 % 8], {40, 30, 10}, ForceMode::Impulse);
        // 7 and 8 share no factor, so the force visits all eight bodies: 0, 7, 6, 5 and so on.
        if (n % 7 == 0) world_.addForce(bodies_[n % 8], {0, 0, 15}, ForceMode::Force);
        // The target is the centre of trigger_, so the body is sure to overlap it.
        if (n == 60) world_.teleport(bodies_[3], {5, 1, 0}, yaw(0.5f));
        // Until step 95 the slot keeps the removed object's id. No push falls on it meanwhile:
        // step 91, the only one with a force, picks body 3.
        if (n == 90) world_.remove(bodies_[5]);
        if (n == 95) bodies_[5] = world_.add(ballDesc({0, 4, 0}, 555));
        if (n == 120) world_.setEnabled(bodies_[1], false);
        if (n == 150) world_.setEnabled(bodies_[1], true);
        if (n == 170) world_.setScale(bodies_[2], {1.5f, 1.5f, 1.5f});
        if (n == 200) world_.sleep(bodies_[4]);
        world_.step(kDt);
    }

    // Every number the world reports, as raw floats.
    std::vector<float> snapshot() const {
        // Holds 13 floats per body, then 8 per contact and 2 per trigger entry, so a different
        // number of events usually shows as a different length.
        std::vector<float> out;
        const auto push = [&](glm::vec3 v) { out.insert(out.end(), {v.x, v.y, v.z}); };
        for (ObjectId id : bodies_) {
            push(world_.position(id));
            const glm::quat q = world_.rotation(id);
            out.insert(out.end(), {q.w, q.x, q.y, q.z});
            push(world_.linearVelocity(id));
            push(world_.angularVelocity(id));
        }
        for (const ContactBegin& c : world_.contactBegins()) {
            out.insert(out.end(), {float(c.a.index), float(c.b.index)});
            push(c.point);
            push(c.normal);
        }
        for (const TriggerEnter& e : world_.triggerEnters())
            out.insert(out.end(), {float(e.trigger.index), float(e.other.index)});
        return out;
    }

  private:
    PhysicsWorld& world_;
    ObjectId platform_;
    ObjectId trigger_;
    std::vector<ObjectId> bodies_;
};

bool sameBits(const std::vector<float>& l, const std::vector<float>& r) {
    // Sizes are compared first so that memcmp cannot read past the shorter vector. Comparing bytes
    // is stricter than ==, which takes 0.0 and -0.0 as equal.
    return l.size() == r.size() && std::memcmp(l.data(), r.data(), l.size() * sizeof(float)) == 0;
}

TEST(PhysicsDeterminism, SameCallsGiveBitIdenticalResults) {
    constexpr int kSteps = 300;
    // The first world's snapshot for each step, kept for the later replay to compare against.
    std::vector<std::vector<float>> trace;
    size_t events = 0;
    {
        // Stepped in turn, so no state may leak from one world into the other.
        PhysicsWorld worldA;
        PhysicsWorld worldB;
        Scripted a(worldA);
        Scripted b(worldB);
        for (int n = 0; n < kSteps; ++n) {
            a.stepOnce(n);
            b.stepOnce(n);
            events += worldA.contactBegins().size() + worldA.triggerEnters().size();
            trace.push_back(a.snapshot());
            ASSERT_TRUE(sameBits(trace.back(), b.snapshot())) << "step " << n;
        }
    }
    // Two worlds in which nothing met would agree too easily, so the script has to produce events.
    EXPECT_GT(events, 10u) << "the script is meant to make things happen";

    // A world made later in the process replays the same.
    PhysicsWorld worldC;
    Scripted c(worldC);
    for (int n = 0; n < kSteps; ++n) {
        c.stepOnce(n);
        ASSERT_TRUE(sameBits(trace[n], c.snapshot())) << "step " << n;
    }
}

}  // namespace
}  // namespace host_physics_test
