#include "host/components/physics_sync.hpp"

#include <algorithm>

#include "ballgame/engine/base/services.hpp"
#include "ballgame/engine/components/collider.hpp"
#include "ballgame/engine/scene/entity.hpp"
#include "ballgame/engine/script/entity_script.hpp"
#include "host/components/physics_guard.hpp"
#include "host/scene/engine_key_maker.hpp"
#include "host/scene/scene_tree.hpp"

namespace host {

uint64_t PhysicsSync::track(Component& owner, bool dynamic, bool round) {
    Tracked t;
    t.owner = &owner;
    t.collider = dynamic_cast<Collider*>(&owner);
    t.dynamic = dynamic;
    t.round = round && !dynamic;
    const TrackedId id = tracked_.insert(t);
    if (dynamic) dynamics_.push_back(id);
    return id.bits();
}

void PhysicsSync::bind(uint64_t user, physics::ObjectId object, Vec3 position, Quat rotation) {
    if (Tracked* t = find(user)) {
        t->object = object;
        t->position = position;
        t->rotation = rotation;
    }
}

void PhysicsSync::untrack(uint64_t user) {
    const TrackedId id = TrackedId::fromBits(user);
    const Tracked* t = tracked_.find(id);
    if (!t) return;
    if (t->dynamic) std::erase(dynamics_, id);
    tracked_.erase(id);
}

Collider* PhysicsSync::colliderOf(uint64_t user) {
    Tracked* t = find(user);
    return t && t->collider && t->owner->entity().alive() ? t->collider : nullptr;
}

void PhysicsSync::list(TrackedId id, Tracked& t) {
    if (t.listed) return;
    t.listed = true;
    // Only entries of objects untracked since the last step can make it longer than this; with
    // no step for a while (a pause) and objects coming and going, drop them.
    if (dirty_.size() >= tracked_.slotCount())
        std::erase_if(dirty_, [this](TrackedId r) { return !tracked_.contains(r); });
    dirty_.push_back(id);
}

void PhysicsSync::reactivated(uint64_t user) {
    const TrackedId id = TrackedId::fromBits(user);
    Tracked* t = tracked_.find(id);
    if (t && t->dirty) list(id, *t);
}

void PhysicsSync::pushMoved(physics::PhysicsWorld& world) {
    for (const TrackedId r : dirty_) {
        Tracked* found = tracked_.find(r);
        if (!found) continue;  // untracked since
        Tracked& t = *found;
        t.listed = false;
        const Entity& e = t.owner->entity();
        if (!e.activeInHierarchy()) continue;  // still dirty: reactivated() lists it again
        t.dirty = false;
        const Vec3 p = positionOf(e);
        const Quat q = e.rotation();
        if (p == t.position && (t.round || q == t.rotation)) continue;
        // A pose the world refuses (not finite) is logged, and the object stays where it was.
        guarded(log_, e, "position", [&] {
            world.setKinematicPose(t.object, p, q);
            t.position = p;
            t.rotation = q;
        });
    }
    dirty_.clear();
}

void PhysicsSync::movedWithParent(const Entity& parent) {
    tree_.walkBelow(parent, WalkOf::Linked, [&](const Entity& child) {
        for (const auto& c : child.components())
            if (auto* collider = componentAs<Collider>(c.get()); collider && !collider->solidBody())
                moved(collider->userValue_);
        return false;
    });
}

void PhysicsSync::pullSimulated(physics::PhysicsWorld& world) {
    for (const TrackedId id : dynamics_) {
        const Tracked& t = *tracked_.find(id);
        Entity& e = t.owner->entity();
        if (!e.activeInHierarchy()) continue;
        e.setSimulatedPose(EngineKeyMaker::key(), world.position(t.object),
                           world.rotation(t.object));
        // Colliders riding on the body moved with it, and no code told them.
        if (!e.children().empty()) movedWithParent(e);
    }
}

void PhysicsSync::step(float dt) {
    physics::PhysicsWorld& world = world_;
    pushMoved(world);
    world.step(dt);
    pullSimulated(world);
    // Copied, because hooks may add or remove physics objects; kept so the copies reuse their room.
    enters_.assign(world.triggerEnters().begin(), world.triggerEnters().end());
    contacts_.assign(world.contactBegins().begin(), world.contactBegins().end());
    // Where each entering body stood when the step found the entry: one that a hook has moved
    // away since (a hazard putting the ball back) no longer touches the rest of this step's
    // triggers, so two zones it fell into at once respawn it once.
    enteredAt_.clear();
    for (const auto& ev : enters_) {
        const Collider* other = colliderOf(ev.otherUser);
        enteredAt_.push_back(other ? other->entity().position() : Vec3(0));
    }
    for (size_t k = 0; k < enters_.size(); ++k) {
        const auto& ev = enters_[k];
        Collider* trigger = colliderOf(ev.triggerUser);
        Collider* other = colliderOf(ev.otherUser);
        if (!trigger || !other || other->entity().position() != enteredAt_[k]) continue;
        Entity& te = trigger->entity();
        for (size_t i = 0; i < te.components().size(); ++i) {
            if (!te.alive() || !other->entity().alive() || !te.activeInHierarchy()) break;
            Component* c = te.components()[i].get();
            if (auto* s = componentAs<EntityScript>(c)) {
                if (s->enabled()) s->onTouch(*other);
            } else {
                c->onTriggerEnter(*other);
            }
        }
    }
    for (const auto& ev : contacts_) {
        Collider* a = colliderOf(ev.aUser);
        Collider* b = colliderOf(ev.bUser);
        if (!a || !b) continue;
        for (auto [self, other, normal] :
             {std::tuple{a, b, ev.normal}, std::tuple{b, a, -ev.normal}}) {
            Entity& se = self->entity();
            Collision c{&other->entity(), other, ev.point, normal};
            for (size_t i = 0; i < se.components().size(); ++i) {
                if (!se.alive() || !other->entity().alive()) break;
                auto* s = componentAs<EntityScript>(se.components()[i].get());
                if (s && s->enabled() && se.activeInHierarchy()) s->onHit(c);
            }
        }
    }
}

}  // namespace host
