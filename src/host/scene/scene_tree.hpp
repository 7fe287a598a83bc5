// The one owner of the scene's entities and of the links between them. Every entity hangs under
// a hidden node: the scene's roots are the children of the root node, a scene being built hangs
// under the staging node until it is committed. Only the tree edits parent and children.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_SCENE)
#error "a header of the engine's scene layer: no layer below it may include it"
#endif

#include <cassert>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "ballgame/engine/scene/entity.hpp"
#include "ballgame/engine/scene/handle.hpp"
#include "host/scene/walk_step.hpp"

namespace host {

struct EntityContext;
class SceneEvents;

// A change of the tree asked for while a walk of it is under way, refused whole (builds with
// asserts stop at the assert first).
class TreeBusy : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

class SceneTree {
  public:
    SceneTree(const EntityContext& context, SceneEvents& events);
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
    // returned. Allocates nothing.
    template <class F>
    Entity* walkActive(F&& visit) const {
        return walk(WalkOf::Active, visit);
    }
    // The walk of the tree: pre-order through the scene's roots and their subtrees, reaching the
    // entities `which` names; an entity left out hides its subtree. `visit` takes an Entity or
    // a WalkStep (the entity with its world matrix) and returns true to stop there. Nothing may
    // change the tree while a walk is under way: such a change is refused.
    template <class F>
    Entity* walk(WalkOf which, F&& visit) const {
        const Walking busy(*this);
        for (Entity* r : root_.children_)
            if (Entity* found = walkFrom(*r, nullptr, which, visit)) return found;
        return nullptr;
    }
    // The same through what lies below `from`, not `from` itself.
    template <class F>
    Entity* walkBelow(const Entity& from, WalkOf which, F&& visit) const {
        const Walking busy(*this);
        WalkStep top(const_cast<Entity&>(from), nullptr);
        for (Entity* c : from.children_)
            if (Entity* found = walkFrom(*c, &top, which, visit)) return found;
        return nullptr;
    }
    bool walking() const { return walks_ > 0; }
    // Stops a change of the tree during a walk: `change` and `e` say what was refused.
    void refuseDuringWalk(const char* change, const Entity* e) const;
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
    struct Walking {
        explicit Walking(const SceneTree& t) : tree(t) { ++tree.walks_; }
        ~Walking() {
            assert(tree.walks_ > 0);
            --tree.walks_;
        }
        Walking(const Walking&) = delete;
        Walking& operator=(const Walking&) = delete;
        const SceneTree& tree;
    };
    template <class F>
    static bool reach(F& visit, const WalkStep& step) {
        if constexpr (std::is_invocable_v<F&, Entity&>)
            return visit(step.entity());
        else
            return visit(step);
    }
// GCC inlines the recursion a few levels deep and then takes the parent's step for unset.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
    template <class F>
    static Entity* walkFrom(Entity& e, const WalkStep* up, WalkOf which, F& visit) {
        if (which != WalkOf::Linked && !e.alive()) return nullptr;
        if (which == WalkOf::Active && !e.activeSelf()) return nullptr;
        WalkStep step(e, up);
        if (reach(visit, step)) return &e;
        for (Entity* c : e.children_)
            if (Entity* found = walkFrom(*c, &step, which, visit)) return found;
        return nullptr;
    }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    Entity& make(std::string name, Entity& parent);
    void link(Entity& e, Entity& parent);
    void unlink(Entity& e);
    void release(Entity& e);

    SlotPool<std::unique_ptr<Entity>, Entity> slots_;
    SceneEvents& events_;
    Entity root_;
    Entity staging_;
    uint64_t version_ = 0;
    mutable int walks_ = 0;  // walks under way, one inside another
};

}  // namespace host
