#include "host/scene/scene_tree.hpp"

#include <algorithm>

#include "host/scene/component.hpp"

namespace host {

SceneTree::SceneTree(Host& host, SceneEvents& events)
    : events_(events), root_(host, EntityHandle{}, ""), staging_(host, EntityHandle{}, "") {
    root_.treeNode_ = true;
    staging_.treeNode_ = true;
}

SceneTree::~SceneTree() {
    clear();
}

Entity& SceneTree::make(std::string name, Entity& parent) {
    changed();
    const EntityHandle h = slots_.insertWith([&](EntityHandle id) {
        return std::make_unique<Entity>(root_.host(), id, std::move(name));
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
    changed();
    for (Entity* e : staging_.children_) e->parent_ = &root_;
    root_.movesHeard_ += staging_.movesHeard_;
    staging_.movesHeard_ = 0;
    root_.children_.insert(root_.children_.end(), staging_.children_.begin(),
                           staging_.children_.end());
    staging_.children_.clear();
}

void SceneTree::discardStaged() {
    // Nothing was attached or run: the slots just go.
    while (!staging_.children_.empty()) release(*staging_.children_.back());
}

bool SceneTree::reparent(Entity& e, Entity* parent) {
    Entity& to = parent ? *parent : root_;
    for (const Entity* p = &to; p; p = p->parent_)
        if (p == &e) return false;
    changed();
    unlink(e);
    link(e, to);
    return true;
}

void SceneTree::markDestroyed(Entity& e) {
    e.alive_ = false;
    for (Entity* c : e.children_) markDestroyed(*c);
}

void SceneTree::free(Entity& e) {
    changed();
    while (!e.children_.empty()) free(*e.children_.back());
    for (auto& c : e.components_) c->onDetach();
    release(e);
}

void SceneTree::release(Entity& e) {
    while (!e.children_.empty()) release(*e.children_.back());
    unlink(e);
    slots_.erase(e.handle_);
}

void SceneTree::clear() {
    changed();
    slots_.forEach([](EntityHandle, std::unique_ptr<Entity>& e) {
        for (auto& c : e->components_) c->onDetach();
    });
    root_.children_.clear();
    staging_.children_.clear();
    root_.movesHeard_ = staging_.movesHeard_ = 0;
    slots_.clear();
}

void SceneTree::link(Entity& e, Entity& parent) {
    e.parent_ = &parent;
    parent.children_.push_back(&e);
    if (e.movesHeard_) parent.addMovesHeard(e.movesHeard_);
}

void SceneTree::unlink(Entity& e) {
    if (!e.parent_) return;
    if (e.movesHeard_) e.parent_->addMovesHeard(-int64_t(e.movesHeard_));
    // Once among its siblings: a scene's roots go from the front, so the search stops early.
    auto& sib = e.parent_->children_;
    if (auto it = std::find(sib.begin(), sib.end(), &e); it != sib.end()) sib.erase(it);
    e.parent_ = nullptr;
}

}  // namespace host
