/*
 * Runs the physics step between the entities and the world, then tells scripts what touched.
 * Physics objects are known by a number that track() hands out and the world's events bring back,
 * and colliderOf() turns it into a live collider or nothing. Hooks run last, after the poses are
 * written back, so scripts see entities where the step left them.
 */
#include "host/core/physics_sync.hpp"

#include "host/components/collider.hpp"
#include "host/core/host.hpp"
#include "host/scene/entity.hpp"
#include "host/script/entity_script.hpp"

namespace host {

void PhysicsSync::setGravity(Vec3 g) {
    host_.physics().setGravity(g);
}

uint64_t PhysicsSync::track(Component& owner, bool dynamic) {
    // Numbers only count up and are not reused, so an event naming an untracked object finds
    // nothing. They start at 1, and the map walks entries in order of registration.
    const uint64_t user = next_++;
    tracked_[user] = Tracked{&owner, owner.entity().handle(), {}, dynamic};
    return user;
}

void PhysicsSync::untrack(uint64_t user) {
    tracked_.erase(user);
}

Collider* PhysicsSync::colliderOf(uint64_t user) const {
    auto it = tracked_.find(user);
    // The handle is checked first because `owner` is a raw pointer, of no use once its entity is
    // gone.
    if (it == tracked_.end() || !host_.resolve(it->second.entity)) return nullptr;
    return dynamic_cast<Collider*>(it->second.owner);
}

void PhysicsSync::step(float dt) {
    physics::PhysicsWorld& world = host_.physics();
    for (auto& [user, t] : tracked_) {
        if (t.dynamic) continue;
        Entity* e = host_.resolve(t.entity);
        if (e && e->activeInHierarchy())
            world.setKinematicPose(t.object, e->position(), e->rotation());
    }
    world.step(dt);
    for (auto& [user, t] : tracked_) {
        if (!t.dynamic) continue;
        Entity* e = host_.resolve(t.entity);
        if (!e || !e->activeInHierarchy()) continue;
        e->setSimulatedPose(world.position(t.object), world.rotation(t.object));
    }
    enters_.assign(world.triggerEnters().begin(), world.triggerEnters().end());
    contacts_.assign(world.contactBegins().begin(), world.contactBegins().end());
    for (const auto& ev : enters_) {
        Collider* trigger = colliderOf(ev.triggerUser);
        Collider* other = colliderOf(ev.otherUser);
        if (!trigger || !other) continue;
        Entity& te = trigger->entity();
        // Walked by index with the size read each time, since a hook may change the list; either
        // entity may also have died in the previous hook.
        for (size_t i = 0; i < te.components().size(); ++i) {
            if (!te.alive() || !other->entity().alive()) break;
            auto* s = dynamic_cast<EntityScript*>(te.components()[i].get());
            if (s && s->enabled() && te.activeInHierarchy()) s->onTouch(*other);
        }
    }
    for (const auto& ev : contacts_) {
        Collider* a = colliderOf(ev.aUser);
        Collider* b = colliderOf(ev.bUser);
        if (!a || !b) continue;
        // Each side hears of the contact, a first, with the normal turned round for b: (0, 1, 0)
        // becomes (0, -1, 0).
        for (auto [self, other, normal] :
             {std::tuple{a, b, ev.normal}, std::tuple{b, a, -ev.normal}}) {
            Entity& se = self->entity();
            Collision c{&other->entity(), other, ev.point, normal};
            for (size_t i = 0; i < se.components().size(); ++i) {
                if (!se.alive() || !other->entity().alive()) break;
                auto* s = dynamic_cast<EntityScript*>(se.components()[i].get());
                if (s && s->enabled() && se.activeInHierarchy()) s->onHit(c);
            }
        }
    }
}

}  // namespace host
