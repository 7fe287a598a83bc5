// Keeps entities and the physics world in step and turns physics events into script hooks.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "host/core/math.hpp"
#include "host/physics/physics_world.hpp"
#include "host/scene/handle.hpp"

namespace host {

class Host;
class Component;
class Collider;

class PhysicsSync {
  public:
    explicit PhysicsSync(Host& host) : host_(host) {}
    void setGravity(Vec3 g);
    // Registers a physics object of a component; returns the value to store as its user data.
    uint64_t track(Component& owner, bool dynamic);
    void untrack(uint64_t user);
    // One fixed step: kinematic poses in, simulate, dynamic poses out, then onTouch / onHit.
    void step(float dt);

  private:
    struct Tracked {
        Component* owner;
        EntityHandle entity;
        physics::ObjectId object;
        bool dynamic;
    };
    Collider* colliderOf(uint64_t user) const;
    Host& host_;
    std::map<uint64_t, Tracked> tracked_;
    // The step's events, copied because hooks may add or remove physics objects; kept so the
    // copies reuse their room.
    std::vector<physics::TriggerEnter> enters_;
    std::vector<physics::ContactBegin> contacts_;
    uint64_t next_ = 1;
    friend class Collider;
    friend class PhysicsBody;
};

}  // namespace host
