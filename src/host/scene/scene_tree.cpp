/*
 * Creates, links, moves and frees entities, keeping three things in step: the slot that owns each
 * entity, the child lists that hold plain pointers, and the movesHeard_ counts passed to parents.
 * Both kinds of creation go through make, then link; freeing ends in release, which unlinks before
 * it erases the slot. Structural edits first call refuseDuringWalk, so a refused one throws before
 * it has altered anything.
 */
#include "host/scene/scene_tree.hpp"

#include <algorithm>
#include <cassert>

#include "ballgame/engine/scene/component.hpp"

namespace host {

// The two hidden nodes are members with an empty handle, outside slots_, so they own no slot and
// clear only empties them.
SceneTree::SceneTree(const EntityContext& context, SceneEvents& events)
    : events_(events), root_(context, EntityHandle{}, ""), staging_(context, EntityHandle{}, "") {
    root_.treeNode_ = true;
    staging_.treeNode_ = true;
}

SceneTree::~SceneTree() {
    clear();
}

void SceneTree::refuseDuringWalk(const char* change, const Entity* e) const {
    if (walks_ == 0) return;
    assert(walks_ == 0 && "the tree changed during a walk of it");
    throw TreeBusy(std::string("scene tree: ") + change + (e ? " '" + e->name() + "'" : "") +
                   " refused during a walk of the tree");
}

Entity& SceneTree::make(std::string name, Entity& parent) {
    refuseDuringWalk("making", nullptr);
    changed();
    // The entity is built inside the insertion because it needs its own handle at construction.
    const EntityHandle h = slots_.insertWith([&](EntityHandle id) {
        return std::make_unique<Entity>(*root_.context_, id, std::move(name));
    });
    Entity& e = *slot(h);
    link(e, parent);
    return e;
}

Entity& SceneTree::create(std::string name, Entity* parent) {
    return make(std::move(name), parent ? *parent : root_);
}

Entity& SceneTree::createStaged(std::string name, Entity* parent) {
    return make(std::move(name), parent ? *parent : staging_);
}

void SceneTree::commitStaged() {
    refuseDuringWalk("committing a built scene", nullptr);
    changed();
    // Only the staged roots need a new parent; everything deeper already points at the right
    // entity. They follow the existing roots in their staged order.
    for (Entity* e : staging_.children_) e->parent_ = &root_;
    // The total moves in one sum instead of a link per root: root 5 and staging 3 become 8 and 0.
    root_.movesHeard_ += staging_.movesHeard_;
    staging_.movesHeard_ = 0;
    root_.children_.insert(root_.children_.end(), staging_.children_.begin(),
                           staging_.children_.end());
    staging_.children_.clear();
}

void SceneTree::discardStaged() {
    refuseDuringWalk("discarding a built scene", nullptr);
    // Nothing was attached or run: the slots just go.
    while (!staging_.children_.empty()) release(*staging_.children_.back());
}

bool SceneTree::reparent(Entity& e, Entity* parent) {
    refuseDuringWalk("moving", &e);
    Entity& to = parent ? *parent : root_;
    // Climbs from the target, itself included, so moving an entity under itself is refused too,
    // before the version changes.
    for (const Entity* p = &to; p; p = p->parent_)
        if (p == &e) return false;
    changed();
    unlink(e);
    link(e, to);
    return true;
}

void SceneTree::markDestroyed(Entity& e) {
    refuseDuringWalk("destroying", &e);
    e.alive_ = false;
    for (Entity* c : e.children_) markDestroyed(*c);
}

void SceneTree::free(Entity& e) {
    refuseDuringWalk("freeing", &e);
    changed();
    while (!e.children_.empty()) free(*e.children_.back());
    // Runs with the children already gone but `e` still linked and in its slot.
    for (auto& c : e.components_) c->onDetach();
    release(e);
}

void SceneTree::release(Entity& e) {
    while (!e.children_.empty()) release(*e.children_.back());
    unlink(e);
    assert(slot(e.handle_) == &e && "an entity freed twice or not the tree's own");
    slots_.erase(e.handle_);
}

void SceneTree::clear() {
    refuseDuringWalk("clearing", nullptr);
    changed();
    // Every component detaches before any entity is freed, so no onDetach here finds another
    // entity's slot already emptied.
    slots_.forEach([](EntityHandle, std::unique_ptr<Entity>& e) {
        for (auto& c : e->components_) c->onDetach();
    });
    root_.children_.clear();
    staging_.children_.clear();
    root_.movesHeard_ = staging_.movesHeard_ = 0;
    slots_.clear();
}

void SceneTree::link(Entity& e, Entity& parent) {
    assert(!e.parent_ && "an entity linked under two parents");
    e.parent_ = &parent;
    parent.children_.push_back(&e);
    if (e.movesHeard_) parent.addMovesHeard(e.movesHeard_);
}

void SceneTree::unlink(Entity& e) {
    if (!e.parent_) return;
    // The count is made signed before negating: 3 goes up as -3, undoing what link added.
    if (e.movesHeard_) e.parent_->addMovesHeard(-int64_t(e.movesHeard_));
    // Once among its siblings: a scene's roots go from the front, so the search stops early.
    auto& sib = e.parent_->children_;
    const auto it = std::find(sib.begin(), sib.end(), &e);
    assert(it != sib.end() && "an entity missing from its parent's children");
    if (it != sib.end()) sib.erase(it);
    e.parent_ = nullptr;
}

}  // namespace host
