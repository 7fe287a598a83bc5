// The one owner of the scene's entities and of the links between them. Every entity hangs under
// a hidden node: the scene's roots are the children of the root node, a scene being built hangs
// under the staging node until it is committed. Only the tree edits parent and children.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/scene/entity.hpp"
#include "host/scene/handle.hpp"

namespace host {

class Host;
class SceneEvents;

class SceneTree {
  public:
    SceneTree(Host& host, SceneEvents& events);
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;
    ~SceneTree();

    // A new entity, last child of `parent`; a root of the scene when there is none.
    Entity& create(std::string name, Entity* parent);
    // A new entity of a scene being built: hidden from the scene until commitStaged.
    Entity& createStaged(std::string name, Entity* parent);
    void commitStaged();
    // Frees what was staged and never committed.
    void discardStaged();

    // Moves `e` under `parent` (nullptr: a root), last among its children. False when that would
    // make a cycle.
    bool reparent(Entity& e, Entity* parent);
    // From now on `e` and its subtree count as gone (not alive); they stay until freed.
    void markDestroyed(Entity& e);
    // Frees `e` and its subtree, children first, and unlinks it; its handles go stale.
    void free(Entity& e);

    // Where the entities report what the engine reacts to.
    SceneEvents& events() const { return events_; }
    // Live or dying (destroyed but not yet flushed) entity of a handle; nullptr once freed.
    Entity* slot(EntityHandle h) const {
        const std::unique_ptr<Entity>* e = slots_.find(h);
        return e ? e->get() : nullptr;
    }
    const std::vector<Entity*>& roots() const { return root_.children_; }
    // The first entity, in slot order, that `pred` accepts.
    template <class P>
    Entity* findFirst(P&& pred) const {
        const std::unique_ptr<Entity>* e =
            slots_.findFirst([&](const std::unique_ptr<Entity>& s) { return pred(*s); });
        return e ? e->get() : nullptr;
    }
    // Detaches every component, then frees every entity: the services they use go next.
    void clear();

    // Pre-order through the scene as it is drawn: live entities whose own flag is on, an
    // inactive one hiding its subtree. `visit` returns true to stop there; that entity is
    // returned. It must not change the tree. Allocates nothing.
    template <class F>
    Entity* walkActive(F&& visit) const {
        for (Entity* r : root_.children_)
            if (Entity* found = walkFrom(*r, visit)) return found;
        return nullptr;
    }
    // Live entity of a handle: nullptr once it is destroyed.
    Entity* resolve(EntityHandle h) const {
        Entity* e = slot(h);
        return e && e->alive() ? e : nullptr;
    }
    // Moves on whenever what a walk could find may have changed: an entity made, moved, freed,
    // killed, switched on or off, or given a component. Caches of walks compare it.
    uint64_t version() const { return version_; }
    void changed() { ++version_; }

  private:
    template <class F>
    static Entity* walkFrom(Entity& e, F& visit) {
        if (!e.alive() || !e.activeSelf()) return nullptr;
        if (visit(e)) return &e;
        for (Entity* c : e.children_)
            if (Entity* found = walkFrom(*c, visit)) return found;
        return nullptr;
    }
    Entity& make(std::string name, Entity& parent);
    void link(Entity& e, Entity& parent);
    void unlink(Entity& e);
    void release(Entity& e);

    SlotPool<std::unique_ptr<Entity>, Entity> slots_;
    SceneEvents& events_;
    Entity root_;
    Entity staging_;
    uint64_t version_ = 0;
};

}  // namespace host
