// The user-interface model: rectangles on a canvas that scales with the screen, and the controls.
#pragma once
#ifndef BALLGAME_LAYER_UI
#error "a header of the engine's ui layer: no layer below it may include it"
#endif

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "ballgame/engine/base/draw_kinds.hpp"
#include "ballgame/engine/base/math.hpp"
#include "ballgame/engine/scene/component.hpp"
#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"

namespace host {

// Placement inside the parent's rectangle (or the canvas): an anchor point in 0..1 of the parent,
// an offset from it in canvas units (y down), a size, and the pivot of the element itself.
class UiRect : public Component {
  public:
    static void describe(ClassBuilder<UiRect>& b);
    Vec2 anchor{0.5f};
    Vec2 position{0};
    Vec2 size{100};
    Vec2 pivot{0.5f};
};

// The placement of the same entity's UiRect while the screen is upright (the canvas taller than
// wide): each field given replaces the UiRect's, each left out keeps it. A rotation or a resize
// moves the element at once.
class TallRect : public Component {
  public:
    static void describe(ClassBuilder<TallRect>& b);
    static constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();
    Vec2 anchor{kUnset};
    Vec2 position{kUnset};
    Vec2 size{kUnset};
    Vec2 pivot{kUnset};
};

// Lays its UiRect children out in rows of cells, left to right then top to bottom, as many to a
// row as the grid's width takes (at most `columns`), the rows centred across it. Each child sits
// centred in its cell, moved by its own position; its anchor and pivot are not used. Switched-off
// children take no cell.
class UiGrid : public Component {
  public:
    static void describe(ClassBuilder<UiGrid>& b);
    Vec2 cell{150, 90};
    Vec2 spacing{30, 24};
    int columns = 6;
};

using render::TextAlign;
template <>
struct EnumCodes<TextAlign> {
    static constexpr std::pair<const char*, TextAlign> values[] = {
        {"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}};
};

class TextLabel : public Component {
  public:
    static void describe(ClassBuilder<TextLabel>& b);
    int traceOrder() const override { return 10; }
    void writeTrace(nlohmann::ordered_json& entity) const override;
    std::string text;
    float fontSize = 32;
    Rgba color{1, 1, 1, 1};
    TextAlign align = TextAlign::Center;
    // A band this wide (canvas units) around every glyph keeps the text readable on any sky.
    float outline = 0;
    Rgba outlineColor{0, 0, 0, 0.85f};
};

// A diamond is a rhombus standing on a point, filling the rectangle; a pause sign is two upright
// rounded bars side by side.
enum class ImageShape { Rect, Circle, Ring, Diamond, Pause };
template <>
struct EnumCodes<ImageShape> {
    static constexpr std::pair<const char*, ImageShape> values[] = {
        {"rect", ImageShape::Rect},
        {"circle", ImageShape::Circle},
        {"ring", ImageShape::Ring},
        {"diamond", ImageShape::Diamond},
        {"pause", ImageShape::Pause}};
};

class ImageElement : public Component {
  public:
    static void describe(ClassBuilder<ImageElement>& b);
    int traceOrder() const override { return 20; }
    void writeTrace(nlohmann::ordered_json& entity) const override;
    Rgba color{1, 1, 1, 1};
    ImageShape shape = ImageShape::Rect;
    float cornerRadius = 0;
    bool raycastTarget = true;  // takes pointer presses
    float outline = 0;          // canvas units around the shape's outside
    Rgba outlineColor{0, 0, 0, 0.85f};
};

// A listener the scene author bound: an operation of a script, with its bound argument.
struct BoundListener {
    std::string targetId;
    Component* target = nullptr;
    EntityHandle targetEntity{};
    const struct OpInfo* op = nullptr;
    OpArg arg;
};
template <>
struct FieldCodec<BoundListener> {
    static const char* name() { return "listener"; }
    static bool decode(const FieldValue& v, BoundListener& out, DecodeContext& ctx,
                       std::string& error);
};

class ButtonControl : public Component {
  public:
    static void describe(ClassBuilder<ButtonControl>& b);
    std::vector<BoundListener> onClick;
    bool interactable = true;
    Rgba pressedTint{0.75f, 0.75f, 0.75f, 1};

    // Listeners added by code carry their own argument in the closure.
    void addListener(std::function<void()> listener) {
        codeListeners_.push_back(std::move(listener));
    }
    size_t listenerCount() const { return onClick.size() + codeListeners_.size(); }
    void click();
    bool pressed() const { return pressed_; }

  private:
    friend class UiSystem;
    std::vector<std::function<void()>> codeListeners_;
    bool pressed_ = false;
};

// A listener of a control that hands its own value on: the bound operation takes one number and
// gets the control's current value, so the author binds no argument.
struct ValueListener : BoundListener {};
template <>
struct FieldCodec<ValueListener> {
    static const char* name() { return "value listener"; }
    static bool decode(const FieldValue& v, ValueListener& out, DecodeContext& ctx,
                       std::string& error);
};

// A horizontal slider: a press on its rectangle takes that pointer and sets the value from the
// pointer's x across the rectangle (left edge `min`, right edge `max`); moves of that pointer
// follow until it comes up. Listeners run only when the value really changes.
class SliderControl : public Component {
  public:
    static void describe(ClassBuilder<SliderControl>& b);
    int traceOrder() const override { return 30; }
    void writeTrace(nlohmann::ordered_json& entity) const override;
    float min = 0;
    float max = 1;
    bool wholeNumbers = false;  // values are rounded to whole numbers
    std::vector<ValueListener> onValueChanged;
    Rgba trackColor{0.15f, 0.18f, 0.3f, 0.85f};
    Rgba fillColor{0.2f, 0.45f, 0.85f, 0.95f};
    Rgba handleColor{1, 1, 1, 1};

    float value() const { return value_; }
    // Clamps to [min, max] (and rounds with wholeNumbers); a change runs the listeners. NaN is
    // ignored.
    void setValue(float v);
    // Where the value lies between min and max, 0..1.
    float fraction() const;
    void addListener(std::function<void(float)> listener) {
        codeListeners_.push_back(std::move(listener));
    }
    size_t listenerCount() const { return onValueChanged.size() + codeListeners_.size(); }
    bool held() const { return pointer_ >= 0; }

    // Driven by the UI system; `fraction` is the pointer's x across the rectangle, 0..1.
    void pointerDown(int pointer, float fraction);
    void pointerMove(int pointer, float fraction);
    void pointerUp(int pointer);

  private:
    bool checkFields(std::string& field, std::string& error) const;
    float value_ = 1;
    int pointer_ = -1;
    std::vector<std::function<void(float)>> codeListeners_;
};

enum class JoystickKind { Fixed, Floating, Dynamic };
template <>
struct EnumCodes<JoystickKind> {
    static constexpr std::pair<const char*, JoystickKind> values[] = {
        {"fixed", JoystickKind::Fixed},
        {"floating", JoystickKind::Floating},
        {"dynamic", JoystickKind::Dynamic}};
};

// An on-screen stick: a press inside its rectangle takes it; the handle follows the finger within
// the base's radius. Axes run from -1 to 1, up is +vertical.
class VirtualJoystick : public Component {
  public:
    static void describe(ClassBuilder<VirtualJoystick>& b);
    JoystickKind kind = JoystickKind::Fixed;
    float radius = 90;   // canvas units
    float deadZone = 0;  // fraction of the radius
    bool snapX = false;  // report -1, 0 or 1 only
    bool snapY = false;

    float horizontal() const;
    float vertical() const;
    bool held() const { return pointer_ >= 0 || external_; }
    Vec2 baseCenter() const { return base_; }
    Vec2 handleOffset() const;  // canvas units from the base centre

    // Driven by the UI system.
    void pointerDown(int pointer, Vec2 at, Vec2 restCenter);
    void pointerMove(int pointer, Vec2 at);
    void pointerUp(int pointer, Vec2 restCenter);
    void setExternal(bool on, Vec2 axes);  // keyboard, gamepad or scripted input
    int pointer() const { return pointer_; }
    void rest(Vec2 restCenter) {
        if (pointer_ < 0) base_ = restCenter;
    }

  private:
    Vec2 raw() const;
    int pointer_ = -1;
    Vec2 base_{0}, finger_{0};
    bool external_ = false;
    Vec2 externalAxes_{0};
};

// Keys that press this element as a finger would ("Space" on the jump button).
class KeyBinding : public Component {
  public:
    static void describe(ClassBuilder<KeyBinding>& b);
    std::vector<std::string> keys;
};

}  // namespace host
