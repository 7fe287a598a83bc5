// Lays out the canvas and routes input: each pointer reaches the topmost element under it.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_UI)
#error "a header of the engine's ui layer: no layer below it may include it"
#endif

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ballgame/engine/base/math.hpp"
#include "ballgame/engine/scene/handle.hpp"
#include "host/ui/input_event.hpp"

namespace host {

class Entity;
class SceneTree;
class Log;
class VirtualJoystick;

struct UiBox {
    float x = 0, y = 0, w = 0, h = 0;  // canvas units, top-left origin
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

class UiSystem {
  public:
    static constexpr float kReferenceWidth = 1280, kReferenceHeight = 720;

    UiSystem(SceneTree& tree, Log& log) : tree_(tree), log_(log) {}
    // The screen in pixels. Held sideways, the reference size is fitted inside; upright, the
    // width spans the reference height, and the canvas is as tall as the screen's shape makes it.
    void setScreen(int width, int height);
    float scale() const { return scale_; }
    Vec2 canvasSize() const { return canvas_; }
    Vec2 toCanvas(Vec2 pixels) const { return pixels / scale_; }
    // The canvas is taller than wide: elements with a TallRect take its placement.
    bool upright() const;

    // What the input router hands the UI: pointers, named presses and the joystick's axis.
    void deliver(const InputEvent& e);
    // A key went down or up: the elements whose KeyBinding lists it are pressed or let go
    // through the same path as a finger.
    void keyChanged(const std::string& key, bool down);
    // Lets go of every held pointer as a lifted finger would, except that no button clicks.
    void releasePointers();
    // Pointers whose element went away are let go; at the end of the input phase.
    void forgetGonePointers();

    UiBox boxOf(const Entity& e) const;
    // The topmost active element that takes pointers at `p`, or null.
    Entity* elementAt(Vec2 p) const;
    Entity* elementNamed(const std::string& name) const;
    // The scene's first active joystick, which the stick, the keys and a gamepad drive.
    VirtualJoystick* joystick() const;

  private:
    void pointerDown(Entity& el, int pointer, Vec2 at);
    // Without `click` a button lets go without clicking (a pointer cancelled, not lifted).
    void pointerUp(int pointer, Vec2 at, bool click = true);
    // The held pointers, by pointer in ascending order.
    using Capture = std::pair<int, EntityHandle>;
    std::vector<Capture>::iterator captureOf(int pointer);
    // Walk results stand while the tree's version does; forgets them when it moved on.
    void forgetStaleLookups() const;
    // The active entities with a component, in scene order, listed once per tree version.
    struct Holders {
        bool known = false;
        std::vector<EntityHandle> handles;
    };
    template <class C>
    const std::vector<EntityHandle>& holdersOf(Holders& list) const;
    const std::vector<EntityHandle>& uiElements() const;  // with a UiRect
    const std::vector<EntityHandle>& keyBound() const;    // with a KeyBinding

    SceneTree& tree_;
    Log& log_;
    float scale_ = 1;
    Vec2 canvas_{kReferenceWidth, kReferenceHeight};
    std::vector<Capture> captures_;
    // Lookups kept by handle, so a destroyed entity reads as gone.
    mutable uint64_t lookupsVersion_ = UINT64_MAX;
    mutable std::optional<EntityHandle> joystick_;
    mutable Holders uiElements_, keyBound_;
    std::map<std::string, int> namedPointers_;
    int nextVirtualPointer_ = 1000;
};

}  // namespace host
