// Base class of every game script, with the hooks the host calls.
#pragma once
#ifndef BALLGAME_LAYER_SCENE
#error "a header of the engine's scene layer: no layer below it may include it"
#endif

#include "ballgame/engine/base/math.hpp"
#include "ballgame/engine/scene/component.hpp"
#include "ballgame/engine/scene/engine_key.hpp"

namespace host {

class Collider;
class Engine;

struct PointerEvent {
    int pointer = 0;
    Vec2 position{0};  // canvas units, top-left origin
};

struct Collision {
    Entity* other = nullptr;
    Collider* otherCollider = nullptr;
    Vec3 point{0};
    Vec3 normal{0};
};

class EntityScript : public Component {
  public:
    // Scripts see the engine through its game-facing face; engine components are handed
    // narrower services (Component::services).
    Engine& host() const;

    // Hooks, in the order the host calls them over a script's life.
    virtual void onCreate() {}
    virtual void onEnabled() {}
    virtual void onBegin() {}
    virtual void onPhysicsStep() {}
    virtual void onTick() {}
    virtual void onLateTick() {}
    virtual void onTouch(Collider& /*other*/) {}
    virtual void onHit(const Collision& /*collision*/) {}
    virtual void onPress(const PointerEvent& /*event*/) {}
    virtual void onRelease(const PointerEvent& /*event*/) {}
    // The game paused (see Host::pause); true when this script shows the player a way to resume,
    // so that coming back from the background leaves the game paused until the player does.
    virtual bool onPause() { return false; }
    virtual void onResume() {}
    // Escape or the phone's back key; true when taken. When no script takes it the game quits.
    virtual bool onBack() { return false; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool begun() const { return begun_; }
    bool created() const { return created_; }
    // The host's steps of a script's life: each runs its hook once, a second call does nothing.
    void runCreate(EngineKey) {
        if (created_) return;
        created_ = true;
        onCreate();
    }
    void runBegin(EngineKey) {
        if (begun_) return;
        begun_ = true;
        onBegin();
    }

  private:
    // Engine components' services: a script asks the engine (host()).
    using Component::services;
    bool enabled_ = true;
    bool created_ = false;
    bool begun_ = false;
};

}  // namespace host
