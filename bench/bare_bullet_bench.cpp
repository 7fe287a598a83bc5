// The baseline of the frame benchmarks: the bodies of a benchmark scene in a Bullet world of
// their own, stepped on the host's schedule (a 0.02 s step in frames of 1/60 s) and moved as the
// scene's scripts move them, with nothing of the host around them.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "alloc_meter.hpp"
#include "ballgame/engine/components/collider.hpp"
#include "ballgame/engine/components/physics_body.hpp"
#include "ballgame/engine/scene/entity.hpp"
#include "headless_game.hpp"
#include "level/ball_controller.hpp"
#include "level/turning_platform.hpp"
#include "scenery/spin.hpp"

namespace {

// Six frames make 0.1 s, exactly five steps: the first frame of a run brings 0.0167 s and no step,
// and each of the next five brings one.
constexpr float kFrame = 1.0f / 60;
constexpr float kStep = 0.02f;

btVector3 bt(host::Vec3 v) {
    return {v.x, v.y, v.z};
}
// The scale is left out because a Bullet transform holds only rotation and origin; add() puts it
// into the shape's dimensions.
btTransform pose(const host::Entity& e) {
    const host::Quat q = e.rotation();
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), bt(e.position()));
}

// Once built, the world no longer touches the host: frame() works only on the copied bodies, the
// list of turning ones and the last input seen.
class BareWorld {
  public:
    // Takes the colliders of the scene loaded in `game` as the host built them.
    explicit BareWorld(host::Host& game) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        // An explicit stack walks the whole tree. An entity without a collider still has its
        // children visited.
        std::vector<const host::Entity*> stack(game.roots().begin(), game.roots().end());
        while (!stack.empty()) {
            const host::Entity* e = stack.back();
            stack.pop_back();
            for (const host::Entity* c : e->children()) stack.push_back(c);
            if (const auto* collider = e->getComponent<host::Collider>()) add(*e, *collider);
        }
        // frame() and ballPosition() use ball_ unchecked, so a scene without one must stop here.
        if (!ball_) throw std::runtime_error("the scene has no ball");
    }
    ~BareWorld() {
        // The bodies are destroyed before world_, whose own destructor still visits any objects
        // left in it, so they must leave it first. Counting down keeps the index valid while the
        // array shrinks.
        for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i)
            world_.removeCollisionObject(world_.getCollisionObjectArray()[i]);
    }
    BareWorld(const BareWorld&) = delete;
    BareWorld& operator=(const BareWorld&) = delete;

    // One frame: the fixed steps that fall due, then the ball controller's velocity.
    void frame(const std::vector<host::InputEvent>* input) {
        // A frame without events keeps the stick and button as they were.
        if (input) take(*input);
        // The turn is applied per frame, not per step, so a step after a frame without one covers
        // two frames' turn. Multiplying from the left turns about the world's vertical, whatever
        // the body's own tilt.
        for (Turning& t : turning_)
            t.pose.setRotation(btQuaternion(btVector3(0, 1, 0), t.radiansPerFrame) *
                               t.pose.getRotation());
        accumulator_ += kFrame;
        // The small tolerance lets a sum that rounding leaves just short of a step still count as
        // due.
        while (accumulator_ + 1e-7 >= kStep) {
            // Bullet reads a kinematic body's pose from its motion state during the step, so the
            // pose has to be set before it.
            for (Turning& t : turning_) t.state->setWorldTransform(t.pose);
            // Zero substeps makes Bullet take the given time as one single step, without an
            // accumulator of its own on top of this one.
            world_.stepSimulation(kStep, 0, kStep);
            accumulator_ -= kStep;
        }
        constexpr auto tuning = game::kBaseBallTuning;  // the bench scenes carry the base MyScript
        btVector3 v = ball_->getLinearVelocity();
        // Only x and z follow the stick; y is kept so that gravity and jumps carry on from frame
        // to frame.
        v = btVector3(stick_.x * tuning.speed, v.y(), stick_.y * tuning.speed);
        // Only a change since the last frame alters the vertical speed, so a held button kicks
        // once. A press and release within the same frame cancel out.
        if (pressed_ != jumping_) v.setY(v.y() + (pressed_ ? tuning.press : -tuning.release));
        jumping_ = pressed_;
        // Setting a velocity does not wake a sleeping body.
        ball_->activate(true);
        ball_->setLinearVelocity(v);
    }

    btVector3 ballPosition() const { return ball_->getWorldTransform().getOrigin(); }

  private:
    // The state is borrowed from states_. The pose is kept here so that the turn builds up across
    // frames that run no step.
    struct Turning {
        btDefaultMotionState* state;
        btTransform pose;
        float radiansPerFrame;
    };

    void take(const std::vector<host::InputEvent>& events) {
        for (const host::InputEvent& e : events) {
            if (e.type == host::InputEvent::Type::Axis) stick_ = {e.x, e.y};
            if (e.type == host::InputEvent::Type::Press) pressed_ = true;
            if (e.type == host::InputEvent::Type::Release) pressed_ = false;
        }
    }

    // Degrees per frame that a script of the entity turns it by about the vertical, or 0.
    static float turnPerFrame(const host::Entity& e) {
        if (const auto* spin = e.getComponent<game::Spin>()) return spin->degreesPerFrame();
        if (const auto* platform = e.getComponent<game::TurningPlatform>())
            return static_cast<float>(platform->rotateSpeed);
        return 0;
    }

    void add(const host::Entity& e, const host::Collider& collider) {
        // A mirrored entity has a negative scale, which would give negative sizes.
        const host::Vec3 s = glm::abs(e.lossyScale());
        std::unique_ptr<btCollisionShape> shape;
        if (const auto* sphere = dynamic_cast<const host::SphereCollider*>(&collider)) {
            // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at
            // scale (1, 2, 1) becomes 1.
            shape = std::make_unique<btSphereShape>(sphere->radius * std::max({s.x, s.y, s.z}));
        } else if (const auto* box = dynamic_cast<const host::BoxCollider*>(&collider)) {
            // Bullet wants half extents: size (1, 1, 1) at scale (4, 0.2, 4) gives (2, 0.1, 2).
            const host::Vec3 h = box->size * 0.5f * s;
            auto b = std::make_unique<btBoxShape>(bt(h));
            // Boxes with a half extent under 0.2 get a thinner margin, so it never exceeds a fifth
            // of the smallest one: 0.1 gives 0.02.
            b->setMargin(std::min(0.04f, 0.2f * std::min({h.x, h.y, h.z})));
            shape = std::move(b);
        } else {
            throw std::runtime_error("a benchmark scene holds spheres and boxes only");
        }
        const host::PhysicsBody* body = e.getComponent<host::PhysicsBody>();
        // Mass 0 is how Bullet marks a body that forces do not move; its inertia stays zero too.
        const float mass = body ? body->mass : 0.0f;
        const float turn = turnPerFrame(e);
        btVector3 inertia(0, 0, 0);
        if (body) shape->calculateLocalInertia(mass, inertia);
        auto state = std::make_unique<btDefaultMotionState>(pose(e));
        btRigidBody::btRigidBodyConstructionInfo info(mass, state.get(), shape.get(), inertia);
        info.m_friction = body ? body->friction : collider.friction;
        info.m_linearSleepingThreshold = 0.05f;
        info.m_angularSleepingThreshold = 0.1f;
        auto rigid = std::make_unique<btRigidBody>(info);
        // Contacts with a trigger are still detected but push nothing.
        if (collider.isTrigger)
            rigid->setCollisionFlags(rigid->getCollisionFlags() |
                                     btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (turn != 0) {
            rigid->setCollisionFlags(rigid->getCollisionFlags() |
                                     btCollisionObject::CF_KINEMATIC_OBJECT);
            // Bullet does not read the motion state of a sleeping kinematic body, so this one must
            // never fall asleep.
            rigid->setActivationState(DISABLE_DEACTIVATION);
            turning_.push_back({state.get(), pose(e), glm::radians(turn)});
        }
        // Any entity with a PhysicsBody is taken as the ball; with several, the last one visited
        // wins.
        if (body) ball_ = rigid.get();
        world_.addRigidBody(rigid.get());
        // The world and turning_ hold raw pointers; moving the owners into the vectors leaves the
        // addresses unchanged.
        shapes_.push_back(std::move(shape));
        states_.push_back(std::move(state));
        bodies_.push_back(std::move(rigid));
    }

    // The order of declaration matters: world_ is built from the four members above it, and
    // bodies_ comes after the shapes and states so that it is destroyed before them.
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btDefaultMotionState>> states_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<Turning> turning_;
    btRigidBody* ball_ = nullptr;
    double accumulator_ = 0;
    host::Vec2 stick_{0};
    // jumping_ is pressed_ as the previous frame left it.
    bool pressed_ = false, jumping_ = false;
};

void BM_BareBullet(benchmark::State& state, const char* scene) {
    bench::HeadlessGame g;
    g.load(scene);
    g.game->frame(kFrame);  // the scripts begin: the spin rates are known from here on
    BareWorld world(*g.game);
    const bench::BenchInput input;
    int64_t frame = 0;
    bench::AllocMeter meter;
    meter.start();
    // The host is not stepped here, so the scene's countdown stands still and the loop needs no
    // restart.
    for (auto _ : state) world.frame(input.at(frame++));
    meter.stop();
    meter.report(state);
    benchmark::DoNotOptimize(world.ballPosition());
}
BENCHMARK_CAPTURE(BM_BareBullet, 40, "Bench 40")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BareBullet, 400, "Bench 400")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BareBullet, 4000, "Bench 4000")->Unit(benchmark::kMicrosecond);

}  // namespace
