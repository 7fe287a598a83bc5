/*
 * Gives the UI components their named fields, their trace output and their behaviour under input.
 * The describe() functions tie names to members, and the listener codecs turn an authored object
 * into a target component, an operation and an argument, which click() and setValue() call later.
 * The slider and the joystick each follow one pointer, from down through move to up, and ignore
 * other pointers meanwhile. The joystick's outputs are all computed from raw(), which picks
 * between the finger and the external axes.
 */
#include "ballgame/engine/ui/ui_components.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ballgame/engine/scene/ref.hpp"
#include "ballgame/engine/script/script_registry.hpp"
#include "host/scene/trace_fields.hpp"

namespace host {

namespace {
// Finds the name by searching the enum's name table for the value; a value not in the table gives
// "".
const char* shapeName(ImageShape shape) {
    for (const auto& [name, value] : EnumCodes<ImageShape>::values)
        if (value == shape) return name;
    return "";
}
}  // namespace

void TextLabel::writeTrace(nlohmann::ordered_json& j) const {
    j["text"] = text;
    if (outline > 0) j["textOutline"] = trace_fields::outline(outline, outlineColor);
}

void ImageElement::writeTrace(nlohmann::ordered_json& j) const {
    j["color"] = trace_fields::rgba(color);
    // Rect is left out of the trace, so a missing "shape" stands for it.
    if (shape != ImageShape::Rect) j["shape"] = shapeName(shape);
    if (outline > 0) j["imageOutline"] = trace_fields::outline(outline, outlineColor);
}

void SliderControl::writeTrace(nlohmann::ordered_json& j) const {
    j["value"] = value();
}

void UiRect::describe(ClassBuilder<UiRect>& b) {
    b.field("anchor", &UiRect::anchor)
        .field("position", &UiRect::position)
        .field("size", &UiRect::size)
        .field("pivot", &UiRect::pivot);
}

void TallRect::describe(ClassBuilder<TallRect>& b) {
    b.field("anchor", &TallRect::anchor)
        .field("position", &TallRect::position)
        .field("size", &TallRect::size)
        .field("pivot", &TallRect::pivot);
}

void UiGrid::describe(ClassBuilder<UiGrid>& b) {
    b.field("cell", &UiGrid::cell)
        .field("spacing", &UiGrid::spacing)
        .field("columns", &UiGrid::columns);
}

void TextLabel::describe(ClassBuilder<TextLabel>& b) {
    b.field("text", &TextLabel::text)
        .field("fontSize", &TextLabel::fontSize)
        .field("color", &TextLabel::color)
        .field("align", &TextLabel::align)
        .field("outline", &TextLabel::outline)
        .field("outlineColor", &TextLabel::outlineColor);
}

void ImageElement::describe(ClassBuilder<ImageElement>& b) {
    b.field("color", &ImageElement::color)
        .field("shape", &ImageElement::shape)
        .field("cornerRadius", &ImageElement::cornerRadius)
        .field("raycastTarget", &ImageElement::raycastTarget)
        .field("outline", &ImageElement::outline)
        .field("outlineColor", &ImageElement::outlineColor);
}

void KeyBinding::describe(ClassBuilder<KeyBinding>& b) {
    b.field("keys", &KeyBinding::keys);
}

namespace {
// With `valueFromControl` the control passes its value on each call: the operation must take one
// number and the author binds no argument.
bool decodeListener(const FieldValue& v, BoundListener& out, DecodeContext& ctx, std::string& error,
                    bool valueFromControl) {
    // On failure `out` may already be partly filled, for instance with targetId, so it must not be
    // used when this returns false.
    if (v.kind != FieldValue::Kind::Object) {
        error = valueFromControl ? "a listener is an object {target, script, op}"
                                 : "a listener is an object {target, script, op, arg}";
        return false;
    }
    std::string script, op;
    // Points into `v`; what is needed from it is copied into out.arg at the end.
    const FieldValue* arg = nullptr;
    // An unknown key is an error, so a misspelt one is reported by name instead of being ignored.
    for (const auto& [k, x] : v.members) {
        if ((k == "target" || k == "script" || k == "op") && x.kind != FieldValue::Kind::String) {
            error = "listener '" + k + "' must be a string";
            return false;
        }
        if (k == "target")
            out.targetId = x.text;
        else if (k == "script")
            script = x.text;
        else if (k == "op")
            op = x.text;
        else if (k == "arg" && !valueFromControl)
            arg = &x;
        else if (k == "arg") {
            error = "a listener here binds no 'arg': each call passes the control's value";
            return false;
        } else {
            error = "unknown listener key '" + k + "' (expected target, script, op" +
                    (valueFromControl ? ")" : ", arg)");
            return false;
        }
    }
    // A key that is missing and one set to "" are refused alike.
    if (out.targetId.empty() || script.empty() || op.empty()) {
        error = "a listener needs target, script and op";
        return false;
    }
    Entity* target = ctx.resolve(out.targetId);
    if (!target) {
        error = "listener target: no entity with id '" + out.targetId + "' in the scene";
        return false;
    }
    if (!ctx.registry.find(script)) {
        error = "listener: unknown script '" + script + "'";
        return false;
    }
    // Components without class info are passed over. The loop does not stop at a match, so if the
    // entity has the script twice the last one is taken. out.target must be null on entry, as the
    // check below relies on it.
    for (const auto& c : target->components())
        if (c->classInfo() && c->classInfo()->name == script) out.target = c.get();
    if (!out.target) {
        error = "listener: entity '" + out.targetId + "' has no script " + script;
        return false;
    }
    // The handle is kept beside the raw target pointer so that click() and setValue() can check
    // that the entity still resolves before they use the pointer.
    out.targetEntity = target->handle();
    out.op = out.target->classInfo()->op(op);
    if (!out.op) {
        // Lists the operations the script does have, as in "open, close", for the error text.
        std::string known;
        for (const auto& o : out.target->classInfo()->ops)
            known += (known.empty() ? "" : ", ") + o.name;
        error = "listener: " + script + " has no operation '" + op + "'" +
                (known.empty() ? "" : " (operations: " + known + ")");
        return false;
    }
    out.arg.kind = out.op->arg;
    const ArgKind want = out.op->arg;
    if (valueFromControl) {
        // Only a Float operation will do, even for whole numbers, because setValue() fills in only
        // arg.number.
        if (want == ArgKind::Float) return true;
        error = "listener: " + script + "." + op + " takes " + argKindName(want) +
                "; it must take one number to get the control's value";
        return false;
    }
    // An operation without an argument refuses a bound one, and the others require one. Int takes
    // only an integer that fits int32_t, so 2147483648 is refused, while Float accepts an integer
    // such as 3 as well.
    const bool ok = (want == ArgKind::None && !arg) ||
                    (arg && want == ArgKind::Int && arg->kind == FieldValue::Kind::Int &&
                     arg->integer >= INT32_MIN && arg->integer <= INT32_MAX) ||
                    (arg && want == ArgKind::Float && arg->isNumber()) ||
                    (arg && want == ArgKind::String && arg->kind == FieldValue::Kind::String) ||
                    (arg && want == ArgKind::Bool && arg->kind == FieldValue::Kind::Bool);
    if (!ok) {
        error = "listener: " + script + "." + op + " takes " + argKindName(want) +
                (arg ? std::string(", the bound arg is ") + arg->kindName() : ", no arg is bound");
        return false;
    }
    // All the members are filled whatever the kind; arg.kind, set above, says which one counts.
    // For Int the range check has made the narrowing exact.
    if (arg) {
        out.arg.integer = static_cast<int32_t>(arg->integer);
        out.arg.number = static_cast<float>(arg->asDouble());
        out.arg.text = arg->text;
        out.arg.boolean = arg->boolean;
    }
    return true;
}
}  // namespace

bool FieldCodec<BoundListener>::decode(const FieldValue& v, BoundListener& out, DecodeContext& ctx,
                                       std::string& error) {
    return decodeListener(v, out, ctx, error, false);
}

bool FieldCodec<ValueListener>::decode(const FieldValue& v, ValueListener& out, DecodeContext& ctx,
                                       std::string& error) {
    // A ValueListener is filled as a BoundListener; only the rules for its argument differ.
    return decodeListener(v, out, ctx, error, true);
}

void ButtonControl::describe(ClassBuilder<ButtonControl>& b) {
    b.field("onClick", &ButtonControl::onClick)
        .field("interactable", &ButtonControl::interactable)
        .field("pressedTint", &ButtonControl::pressedTint);
}

// `interactable` is not consulted here, so a caller that honours it must test it first.
void ButtonControl::click() {
    // Author-bound listeners first, then those added by code, as they were added.
    const auto bound = onClick;
    // Runs over a copy, so a listener may change onClick meanwhile. Each target is resolved just
    // before its call, so one destroyed by an earlier listener is skipped.
    for (const auto& l : bound)
        if (l.op && resolveEntity(hostIdOf(entity()), l.targetEntity)) l.op->call(*l.target, l.arg);
    // Copied only after the bound listeners have run, so a code listener added by one of them is
    // called in this same click.
    const auto code = codeListeners_;
    for (const auto& f : code) f();
}

void SliderControl::describe(ClassBuilder<SliderControl>& b) {
    // "value" is tied to value_ itself, not to setValue(), so setting the field neither clamps nor
    // calls listeners. checkFields() refuses a bad value instead.
    b.field("min", &SliderControl::min)
        .field("max", &SliderControl::max)
        .field("value", &SliderControl::value_)
        .field("wholeNumbers", &SliderControl::wholeNumbers)
        .field("onValueChanged", &SliderControl::onValueChanged)
        .field("trackColor", &SliderControl::trackColor)
        .field("fillColor", &SliderControl::fillColor)
        .field("handleColor", &SliderControl::handleColor)
        .check(&SliderControl::checkFields);
}

// Reports only the first rule broken, putting in `field` the name used in describe(). The range
// comes first because the later checks make sense only when min is below max.
bool SliderControl::checkFields(std::string& field, std::string& error) const {
    auto show = [](float f) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(f));
        return std::string(text);
    };
    auto whole = [](float f) { return std::floor(f) == f; };
    // Written as a negation so that NaN in either bound fails too; equal bounds are refused as
    // well.
    if (!(min < max)) {
        field = "max";
        error = "must be greater than min (min " + show(min) + ", max " + show(max) + ")";
    } else if (wholeNumbers && !whole(min)) {
        field = "min";
        error = "must be a whole number with wholeNumbers (got " + show(min) + ")";
    } else if (wholeNumbers && !whole(max)) {
        field = "max";
        error = "must be a whole number with wholeNumbers (got " + show(max) + ")";
    } else if (!(value_ >= min && value_ <= max)) {
        field = "value";
        error = show(value_) + " is outside [" + show(min) + ", " + show(max) + "]";
    } else if (wholeNumbers && !whole(value_)) {
        // With bounds 0 and 10, a value of 2.5 passes the range check and is refused here.
        field = "value";
        error = "must be a whole number with wholeNumbers (got " + show(value_) + ")";
    } else {
        return true;
    }
    return false;
}

void SliderControl::setValue(float v) {
    // NaN would pass through the clamp below and never equal value_, so it would be stored and
    // sent to the listeners.
    if (std::isnan(v)) return;
    // min wins over max: a range set backwards by code gives min, never an undefined clamp.
    v = std::max(std::min(v, max), min);
    // Rounding can leave the range, so the result is held between the whole numbers inside it:
    // with max 3.5, a value of 3.5 rounds to 4 and comes back to 3.
    if (wholeNumbers) v = std::max(std::min(std::round(v), std::floor(max)), std::ceil(min));
    // No change, no calls. This also ends the recursion when a listener sets the slider to the
    // value it was just given.
    if (v == value_) return;
    // Stored before any listener runs, so a nested setValue() compares against the new value.
    value_ = v;
    // Author-bound listeners first, then those added by code; each gets the value as it is now.
    const auto bound = onValueChanged;
    for (const auto& l : bound) {
        if (!l.op || !resolveEntity(hostIdOf(entity()), l.targetEntity)) continue;
        // Works on a copy that keeps the Float kind set at decoding and leaves the listener's own
        // argument untouched.
        OpArg arg = l.arg;
        arg.number = v;
        l.op->call(*l.target, arg);
    }
    const auto code = codeListeners_;
    for (const auto& f : code) f(v);
}

float SliderControl::fraction() const {
    // An empty or backwards range gives 0 instead of a division by zero. In a range of 2 to 10, a
    // value of 4 gives 0.25. The clamp covers bounds that were changed after the value was set.
    return max > min ? std::clamp((value_ - min) / (max - min), 0.0f, 1.0f) : 0.0f;
}

void SliderControl::pointerDown(int pointer, float at) {
    // -1 means no finger, so pointer ids must be zero or more.
    if (pointer_ >= 0) return;  // one finger at a time
    pointer_ = pointer;
    // `at` is the place along the track from 0 to 1: 0.25 in a range of 2 to 10 asks for 4.
    setValue(min + std::clamp(at, 0.0f, 1.0f) * (max - min));
}

void SliderControl::pointerMove(int pointer, float at) {
    if (pointer != pointer_) return;
    setValue(min + std::clamp(at, 0.0f, 1.0f) * (max - min));
}

void SliderControl::pointerUp(int pointer) {
    if (pointer == pointer_) pointer_ = -1;
}

void VirtualJoystick::describe(ClassBuilder<VirtualJoystick>& b) {
    b.field("kind", &VirtualJoystick::kind)
        .field("radius", &VirtualJoystick::radius)
        .field("deadZone", &VirtualJoystick::deadZone)
        .field("snapX", &VirtualJoystick::snapX)
        .field("snapY", &VirtualJoystick::snapY);
}

void VirtualJoystick::pointerDown(int pointer, Vec2 at, Vec2 restCenter) {
    if (pointer_ >= 0) return;  // one finger at a time
    pointer_ = pointer;
    // A Fixed stick measures from its rest centre, so a press off centre deflects it at once. The
    // other kinds start centred under the finger.
    base_ = kind == JoystickKind::Fixed ? restCenter : at;
    finger_ = at;
}

void VirtualJoystick::pointerMove(int pointer, Vec2 at) {
    if (pointer != pointer_) return;
    finger_ = at;
    if (kind == JoystickKind::Dynamic) {
        // The base follows a finger that goes past the rim.
        const Vec2 d = finger_ - base_;
        const float len = glm::length(d);
        // With radius 50, base x 0 and the finger at x 80, the base moves to 30, leaving the
        // finger exactly on the rim. len is above a positive radius here, so the division is
        // sound.
        if (len > radius && radius > 0) base_ = finger_ - d / len * radius;
    }
}

void VirtualJoystick::pointerUp(int pointer, Vec2 restCenter) {
    if (pointer != pointer_) return;
    pointer_ = -1;
    // Base and finger return together, so their difference is zero again.
    base_ = restCenter;
    finger_ = restCenter;
}

void VirtualJoystick::setExternal(bool on, Vec2 axes) {
    external_ = on;
    // Clamped axis by axis: (2, -3) becomes (1, -1).
    externalAxes_ = glm::clamp(axes, Vec2(-1), Vec2(1));
}

Vec2 VirtualJoystick::raw() const {
    Vec2 a(0);
    // A finger on the stick wins over the external axes. With a radius of 0 the finger cannot be
    // scaled, so the external axes are used if they are on.
    if (pointer_ >= 0 && radius > 0) {
        const Vec2 d = (finger_ - base_) / radius;
        a = Vec2(d.x, -d.y);  // canvas y points down, the stick's up is +
        if (glm::length(a) > 1) a = glm::normalize(a);
    } else if (external_) {
        a = externalAxes_;
    }
    // The dead zone tests the length, not each axis, and does not rescale what passes: with 0.2, a
    // push of 0.25 stays 0.25.
    if (glm::length(a) < deadZone) return Vec2(0);
    return a;
}

static float snap(float v) {
    return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f);
}

float VirtualJoystick::horizontal() const {
    const float v = raw().x;
    // Snapping comes after the dead zone, so a small sideways part of a strong push counts in
    // full: raw (0.05, 0.9) gives 1 with snapX.
    return snapX ? snap(v) : v;
}

float VirtualJoystick::vertical() const {
    const float v = raw().y;
    return snapY ? snap(v) : v;
}

Vec2 VirtualJoystick::handleOffset() const {
    const Vec2 a = raw();
    // Flips y back to canvas direction and ignores snapping, so the handle shows the real push:
    // raw (0.6, 0.8) with radius 50 gives (30, -40).
    return Vec2(a.x, -a.y) * radius;
}

}  // namespace host
