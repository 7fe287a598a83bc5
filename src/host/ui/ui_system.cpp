/*
 * Fits a canvas of reference-sized units to the screen, works out each element's rectangle from
 * its parent's, and uses those rectangles to find which element a pointer lands on. A press stores
 * the pointer with the element's handle in captures_, and later moves and the release go to that
 * element wherever the pointer has got to. Named events and bound keys get virtual pointer numbers
 * and run through the same pointerDown and pointerUp. Entity lists are cached as handles until the
 * tree's version changes, and handles are resolved again at each use because scripts can destroy
 * entities in between.
 */
#include "host/ui/ui_system.hpp"

#include <algorithm>
#include <cmath>

#include "ballgame/engine/base/services.hpp"
#include "ballgame/engine/ui/ui_components.hpp"
#include "host/scene/scene_tree.hpp"

namespace host {

void UiSystem::setScreen(int width, int height) {
    // Clamping to 1 keeps a zero or negative size from making scale_ zero or negative, since
    // canvas_ and toCanvas divide by it.
    const float w = static_cast<float>(std::max(width, 1));
    const float h = static_cast<float>(std::max(height, 1));
    // Upright, the shorter side is the width: scaled by it, the controls keep a finger's size.
    scale_ = h > w ? w / kReferenceHeight : std::min(w / kReferenceWidth, h / kReferenceHeight);
    // Sideways, 2400x1080 gives min(1.875, 1.5) = 1.5 and a 1600x720 canvas; upright, 1080x2400
    // gives 1.5 and 720x1600.
    canvas_ = Vec2(w, h) / scale_;
}

namespace {

// NaN in a tall value means "not set", coordinate by coordinate, so a TallRect can change x and
// keep the wide y.
Vec2 either(Vec2 tall, Vec2 wide) {
    return {std::isnan(tall.x) ? wide.x : tall.x, std::isnan(tall.y) ? wide.y : tall.y};
}

// Where the `index`-th cell of a grid as wide as `box` lies: its top-left corner.
Vec2 cellCorner(const UiGrid& g, const UiBox& box, int index) {
    const Vec2 step = g.cell + g.spacing;
    // The last column needs no spacing after it, so one spacing is added to the width: box 320,
    // cell 100 and spacing 10 give 330 / 110 = 3 columns that fit. The minimum of one column keeps
    // the modulo below from dividing by zero.
    const int fit = step.x > 0 ? static_cast<int>(std::floor((box.w + g.spacing.x) / step.x)) : 1;
    const int columns = std::max(1, std::min(g.columns, fit));
    const float rowWidth = static_cast<float>(columns) * step.x - g.spacing.x;
    const Vec2 at(static_cast<float>(index % columns), static_cast<float>(index / columns));
    return Vec2(box.x + (box.w - rowWidth) / 2, box.y) + at * step;
}

// Counts the active siblings with a UiRect ahead of the child, so hidden ones leave no empty cell.
int cellIndex(const Entity& parent, const Entity& child) {
    int index = 0;
    for (const Entity* c : parent.children()) {
        if (c == &child) break;
        if (c->activeSelf() && c->getComponent<UiRect>()) ++index;
    }
    return index;
}

}  // namespace

bool UiSystem::upright() const {
    return canvas_.y > canvas_.x;
}

UiBox UiSystem::boxOf(const Entity& e) const {
    UiBox parent{0, 0, canvas_.x, canvas_.y};
    const Entity* up = e.parent();
    // Only a direct parent with a UiRect counts; under any other parent the element is placed
    // against the whole canvas.
    if (up && up->getComponent<UiRect>()) parent = boxOf(*up);
    const UiRect* r = e.getComponent<UiRect>();
    if (!r) return parent;
    Vec2 anchor = r->anchor, position = r->position, sizeOf = r->size, pivot = r->pivot;
    if (const TallRect* t = upright() ? e.getComponent<TallRect>() : nullptr) {
        anchor = either(t->anchor, anchor);
        position = either(t->position, position);
        sizeOf = either(t->size, sizeOf);
        pivot = either(t->pivot, pivot);
    }
    // The element's own scale sizes its box; a parent's scale changes the box it is placed in, not
    // its size.
    const Vec2 scale(e.localScale().x, e.localScale().y);
    const Vec2 size = sizeOf * scale;
    // In a grid the anchor and pivot go unused: the element is centred in its cell, then shifted
    // by position. A 60-wide element in a 100-wide cell starts 20 in.
    if (const UiGrid* g = up ? up->getComponent<UiGrid>() : nullptr) {
        const Vec2 topLeft =
            cellCorner(*g, parent, cellIndex(*up, e)) + (g->cell - size) * 0.5f + position;
        return UiBox{topLeft.x, topLeft.y, size.x, size.y};
    }
    // In a 1280x720 parent, anchor and pivot (1, 1), position (-20, -20) and size 200x100 put the
    // top-left corner at (1060, 600), 20 units inside the bottom right.
    const Vec2 anchorPoint(parent.x + parent.w * anchor.x, parent.y + parent.h * anchor.y);
    const Vec2 topLeft = anchorPoint + position - size * pivot;
    return UiBox{topLeft.x, topLeft.y, size.x, size.y};
}

namespace {
bool takesPointer(const Entity& e) {
    if (e.getComponent<ButtonControl>() || e.getComponent<VirtualJoystick>() ||
        e.getComponent<SliderControl>())
        return true;
    // An image marked as a raycast target takes the pointer even without a control, so it shields
    // whatever is drawn beneath it.
    const ImageElement* img = e.getComponent<ImageElement>();
    return img && img->raycastTarget;
}
// How far across the element's rectangle `at` lies, 0 at the left edge and 1 at the right.
float across(const UiBox& box, Vec2 at) {
    // The clamp pins a drag past either end to 0 or 1, and a box without width gives 0 instead of
    // a division by zero.
    return box.w > 0 ? std::clamp((at.x - box.x) / box.w, 0.0f, 1.0f) : 0.0f;
}
}  // namespace

Entity* UiSystem::elementAt(Vec2 p) const {
    Entity* hit = nullptr;
    // Later in the tree is drawn later, so is on top.
    for (const EntityHandle h : uiElements())
        if (Entity* e = tree_.resolve(h); e && takesPointer(*e) && boxOf(*e).contains(p)) hit = e;
    return hit;
}

void UiSystem::forgetStaleLookups() const {
    if (lookupsVersion_ == tree_.version()) return;
    lookupsVersion_ = tree_.version();
    joystick_.reset();
    uiElements_.known = false;
    keyBound_.known = false;
}

template <class C>
const std::vector<EntityHandle>& UiSystem::holdersOf(Holders& list) const {
    forgetStaleLookups();
    if (!list.known) {
        list.handles.clear();
        tree_.walkActive([&](const Entity& e) {
            if (e.getComponent<C>()) list.handles.push_back(e.handle());
            // False keeps the walk going through the whole active tree; joystick() ends its walk
            // by returning true at the first match.
            return false;
        });
        list.known = true;
    }
    return list.handles;
}

const std::vector<EntityHandle>& UiSystem::uiElements() const {
    return holdersOf<UiRect>(uiElements_);
}

const std::vector<EntityHandle>& UiSystem::keyBound() const {
    return holdersOf<KeyBinding>(keyBound_);
}

Entity* UiSystem::elementNamed(const std::string& name) const {
    for (const EntityHandle h : uiElements())
        if (Entity* e = tree_.resolve(h); e && e->name() == name) return e;
    return nullptr;
}

VirtualJoystick* UiSystem::joystick() const {
    forgetStaleLookups();
    // An unset joystick_ means not looked up yet, while a default handle records that the walk
    // found none and saves repeating it. Any other handle that no longer resolves leads to a new
    // walk.
    if (joystick_) {
        if (Entity* e = tree_.resolve(*joystick_)) return e->getComponent<VirtualJoystick>();
        if (*joystick_ == EntityHandle{}) return nullptr;  // the scene has none
    }
    Entity* e = tree_.walkActive(
        [](const Entity& x) { return x.getComponent<VirtualJoystick>() != nullptr; });
    joystick_ = e ? e->handle() : EntityHandle{};
    return e ? e->getComponent<VirtualJoystick>() : nullptr;
}

std::vector<UiSystem::Capture>::iterator UiSystem::captureOf(int pointer) {
    auto it = std::lower_bound(captures_.begin(), captures_.end(), pointer,
                               [](const Capture& c, int p) { return c.first < p; });
    // For a missing pointer lower_bound stops at the next larger one: with 0 and 2 held, asking
    // for 1 lands on 2, hence the equality check.
    return it != captures_.end() && it->first == pointer ? it : captures_.end();
}

void UiSystem::pointerDown(Entity& target, int pointer, Vec2 at) {
    // Taken before the pointerUp below, whose release handlers may destroy the target; it is
    // resolved again afterwards.
    const EntityHandle handle = target.handle();
    // A pointer that comes down again without coming up first lets go of what it held.
    if (captureOf(pointer) != captures_.end()) pointerUp(pointer, at, /*click=*/false);
    Entity* found = tree_.resolve(handle);
    if (!found) return;
    Entity& el = *found;
    // Searched only now, as the release above may have changed captures_. Inserting at this spot
    // keeps the ascending order captureOf relies on.
    auto slot = std::lower_bound(captures_.begin(), captures_.end(), pointer,
                                 [](const Capture& c, int p) { return c.first < p; });
    if (slot != captures_.end() && slot->first == pointer)
        slot->second = handle;
    else
        captures_.insert(slot, Capture{pointer, handle});
    if (auto* j = el.getComponent<VirtualJoystick>())
        j->pointerDown(pointer, at, boxOf(el).center());
    // A button that is not interactable at the press stays unpressed, so enabling it before the
    // release does not produce a click.
    if (auto* b = el.getComponent<ButtonControl>(); b && b->interactable) b->pressed_ = true;
    if (auto* s = el.getComponent<SliderControl>()) s->pointerDown(pointer, across(boxOf(el), at));
    if (!el.alive()) return;  // a listener of the slider may have destroyed it
    const PointerEvent ev{pointer, at};
    // Goes by index and rereads the size on each turn, because a handler may change the component
    // list or destroy the entity.
    for (size_t i = 0; i < el.components().size() && el.alive(); ++i) {
        Component* c = el.components()[i].get();
        if (auto* s = componentAs<EntityScript>(c)) {
            if (s->enabled()) s->onPress(ev);
        } else {
            c->onUiPress();
        }
    }
}

void UiSystem::pointerUp(int pointer, Vec2 at, bool click) {
    auto it = captureOf(pointer);
    if (it == captures_.end()) return;
    Entity* el = tree_.resolve(it->second);
    // Erased before any handler runs, so the pointer is already free if one of them presses again,
    // and no iterator is kept across the calls.
    captures_.erase(it);
    if (!el) return;
    // A cancelled pointer has no position of its own, so scripts are told the element's centre;
    // they still get onRelease, which is what clears a held Joybutton.
    if (!click) at = boxOf(*el).center();
    if (auto* j = el->getComponent<VirtualJoystick>()) j->pointerUp(pointer, boxOf(*el).center());
    if (auto* s = el->getComponent<SliderControl>()) s->pointerUp(pointer);
    const PointerEvent ev{pointer, at};
    for (size_t i = 0; i < el->components().size() && el->alive(); ++i)
        if (auto* s = componentAs<EntityScript>(el->components()[i].get()); s && s->enabled())
            s->onRelease(ev);
    if (!el->alive()) return;
    if (auto* b = el->getComponent<ButtonControl>()) {
        // Cleared before click() and also when no click follows. Two fingers on one button
        // therefore give at most one click.
        const bool wasPressed = b->pressed_;
        b->pressed_ = false;
        // A click is a release over the element that took the press.
        if (click && wasPressed && b->interactable && el->activeInHierarchy() &&
            boxOf(*el).contains(at))
            b->click();
    }
}

void UiSystem::releasePointers() {
    // Works on a copy, since each pointerUp erases from captures_.
    const auto held = captures_;
    for (const auto& [pointer, element] : held) pointerUp(pointer, Vec2(0), /*click=*/false);
}

void UiSystem::deliver(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::PointerDown:
            if (Entity* el = elementAt(e.position)) pointerDown(*el, e.pointer, e.position);
            break;
        case T::PointerMove: {
            auto it = captureOf(e.pointer);
            if (it == captures_.end()) break;
            if (Entity* el = tree_.resolve(it->second)) {
                if (auto* j = el->getComponent<VirtualJoystick>())
                    j->pointerMove(e.pointer, e.position);
                if (auto* s = el->getComponent<SliderControl>())
                    s->pointerMove(e.pointer, across(boxOf(*el), e.position));
            }
            break;
        }
        case T::PointerUp:
            pointerUp(e.pointer, e.position);
            break;
        case T::Press:
        case T::Click:
        case T::Release: {
            Entity* el = elementNamed(e.name);
            if (!el) {
                log_.error("input: no active UI element named '" + e.name + "'");
                break;
            }
            // A name keeps its number for good, so a Release finds the capture its Press made: the
            // first name gets 1000, the next new one 1001, and the first gets 1000 again.
            auto [it, fresh] = namedPointers_.try_emplace(e.name, nextVirtualPointer_);
            if (fresh) ++nextVirtualPointer_;
            // Named events skip elementAt, so they reach an element even when another covers it;
            // the centre lies inside the box, as the click test requires.
            const Vec2 at = boxOf(*el).center();
            if (e.type != T::Release) pointerDown(*el, it->second, at);
            if (e.type != T::Press) pointerUp(it->second, at);
            break;
        }
        case T::Axis:
            if (auto* j = joystick()) j->setExternal(e.x != 0 || e.y != 0, Vec2(e.x, e.y));
            break;
        default:
            break;  // the router's own
    }
}

void UiSystem::keyChanged(const std::string& key, bool down) {
    // Keys bound to elements press them through the same path as a finger.
    std::vector<Entity*> bound;
    for (const EntityHandle h : keyBound())
        if (Entity* x = tree_.resolve(h))
            if (auto* kb = x->getComponent<KeyBinding>();
                kb && std::find(kb->keys.begin(), kb->keys.end(), key) != kb->keys.end())
                bound.push_back(x);
    for (Entity* el : bound) {
        // The id joins key and element, so one key bound to elements 4 and 7 holds a separate
        // pointer on each, and two keys on one element do not share a pointer.
        const std::string id = "key:" + key + ":" + std::to_string(el->handle().index);
        auto [it, fresh] = namedPointers_.try_emplace(id, nextVirtualPointer_);
        if (fresh) ++nextVirtualPointer_;
        const Vec2 at = boxOf(*el).center();
        if (down)
            pointerDown(*el, it->second, at);
        else
            pointerUp(it->second, at);
    }
}

void UiSystem::forgetGonePointers() {
    // No release handlers run, as the element is gone. remove_if keeps the remaining entries in
    // order, so the binary searches still hold.
    captures_.erase(std::remove_if(captures_.begin(), captures_.end(),
                                   [&](const Capture& c) { return !tree_.resolve(c.second); }),
                    captures_.end());
}

}  // namespace host
