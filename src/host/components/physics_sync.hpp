// Keeps entities and the physics world in step and turns physics events into script hooks.
// Only what moved reaches the world: a component told of a move by code marks its object, and
// the next step hands the world the poses of the marked ones alone.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_COMPONENTS)
#error "a header of the engine's components layer: no layer below it may include it"
#endif

#include <cstdint>
#include <vector>

#include "ballgame/engine/base/math.hpp"
#include "ballgame/engine/ids/slot_pool.hpp"
#include "ballgame/engine/scene/entity.hpp"
#include "host/physics/physics_world.hpp"

namespace host {

class Collider;
class Log;
class SceneTree;

class PhysicsSync {
  public:
    // Writes the values the world refuses to `log`.
    PhysicsSync(physics::PhysicsWorld& world, const SceneTree& tree, Log& log)
        : world_(world), tree_(tree), log_(log) {}
    // Registers the physics object of a component; returns the value to store as its user data.
    // round: a trigger sphere, which turning about its centre leaves as it was.
    uint64_t track(Component& owner, bool dynamic, bool round = false);
    // The object made for it, and the entity pose it was made at.
    void bind(uint64_t user, physics::ObjectId object, Vec3 position, Quat rotation);
    void untrack(uint64_t user);
    // A non-dynamic object's entity moved by code: the next step hands the world its pose, if
    // that changed in a way that can matter. Called for every move of every coin: kept inline.
    void moved(uint64_t user) {
        const TrackedId id = TrackedId::fromBits(user);
        Tracked* t = tracked_.find(id);
        if (!t || t->dynamic) return;
        if (!t->dirty) {
            // A trigger sphere turned about its centre senses just what it sensed before.
            if (t->round && positionOf(t->owner->entity()) == t->position) return;
            t->dirty = true;
        }
        list(id, *t);
    }
    // Its entity is active again: a move made while it was out is still owed.
    void reactivated(uint64_t user);
    // One fixed step: moved poses in, simulate, dynamic poses out, then onTouch / onHit.
    void step(float dt);

  private:
    struct Tracked {
        Component* owner = nullptr;
        Collider* collider = nullptr;
        physics::ObjectId object;
        bool dynamic = false;
        bool round = false;
        bool dirty = false;   // moved since the world last had its pose
        bool listed = false;  // in dirty_
        // The entity pose the world last had.
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
    };
    using TrackedId = SlotId<Tracked>;

    Tracked* find(uint64_t user) { return tracked_.find(TrackedId::fromBits(user)); }
    static Vec3 positionOf(const Entity& e) {
        return e.parent() ? e.position() : e.localPosition();
    }
    Collider* colliderOf(uint64_t user);
    void list(TrackedId id, Tracked& t);
    void pushMoved(physics::PhysicsWorld& world);
    void pullSimulated(physics::PhysicsWorld& world);
    void movedWithParent(const Entity& parent);

    physics::PhysicsWorld& world_;
    const SceneTree& tree_;
    Log& log_;
    // A user value is its object's id here.
    SlotPool<Tracked> tracked_;
    std::vector<TrackedId> dirty_;
    std::vector<TrackedId> dynamics_;  // in the order they were tracked: parents before children
    // The step's events, copied because hooks may add or remove physics objects; kept so the
    // copies reuse their room.
    std::vector<physics::TriggerEnter> enters_;
    std::vector<Vec3> enteredAt_;  // the entering entity's position, per entry of enters_
    std::vector<physics::ContactBegin> contacts_;
};

}  // namespace host
