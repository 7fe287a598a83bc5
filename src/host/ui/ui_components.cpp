#include "host/ui/ui_components.hpp"

#include <cmath>

#include "host/core/host.hpp"
#include "host/core/script_registry.hpp"

namespace host {

void UiRect::describe(ClassBuilder<UiRect>& b) {
    b.field("anchor", &UiRect::anchor)
        .field("position", &UiRect::position)
        .field("size", &UiRect::size)
        .field("pivot", &UiRect::pivot);
}

void TextLabel::describe(ClassBuilder<TextLabel>& b) {
    b.field("text", &TextLabel::text)
        .field("fontSize", &TextLabel::fontSize)
        .field("color", &TextLabel::color)
        .field("align", &TextLabel::align);
}

void ImageElement::describe(ClassBuilder<ImageElement>& b) {
    b.field("color", &ImageElement::color)
        .field("shape", &ImageElement::shape)
        .field("cornerRadius", &ImageElement::cornerRadius)
        .field("raycastTarget", &ImageElement::raycastTarget);
}

void KeyBinding::describe(ClassBuilder<KeyBinding>& b) {
    b.field("keys", &KeyBinding::keys);
}

bool FieldCodec<BoundListener>::decode(const FieldValue& v, BoundListener& out, DecodeContext& ctx,
                                       std::string& error) {
    if (v.kind != FieldValue::Kind::Object) {
        error = "a listener is an object {target, script, op, arg}";
        return false;
    }
    std::string script, op;
    const FieldValue* arg = nullptr;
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
        else if (k == "arg")
            arg = &x;
        else {
            error = "unknown listener key '" + k + "' (expected target, script, op, arg)";
            return false;
        }
    }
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
    for (const auto& c : target->components())
        if (c->classInfo() && c->classInfo()->name == script) out.target = c.get();
    if (!out.target) {
        error = "listener: entity '" + out.targetId + "' has no script " + script;
        return false;
    }
    out.targetEntity = target->handle();
    out.op = out.target->classInfo()->op(op);
    if (!out.op) {
        std::string known;
        for (const auto& o : out.target->classInfo()->ops)
            known += (known.empty() ? "" : ", ") + o.name;
        error = "listener: " + script + " has no operation '" + op + "'" +
                (known.empty() ? "" : " (operations: " + known + ")");
        return false;
    }
    out.arg.kind = out.op->arg;
    const ArgKind want = out.op->arg;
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
    if (arg) {
        out.arg.integer = static_cast<int32_t>(arg->integer);
        out.arg.number = static_cast<float>(arg->asDouble());
        out.arg.text = arg->text;
        out.arg.boolean = arg->boolean;
    }
    return true;
}

void ButtonControl::describe(ClassBuilder<ButtonControl>& b) {
    b.field("onClick", &ButtonControl::onClick)
        .field("interactable", &ButtonControl::interactable)
        .field("pressedTint", &ButtonControl::pressedTint);
}

void ButtonControl::click() {
    // Author-bound listeners first, then those added by code, as they were added.
    const auto bound = onClick;
    for (const auto& l : bound)
        if (l.op && host().resolve(l.targetEntity)) l.op->call(*l.target, l.arg);
    const auto code = codeListeners_;
    for (const auto& f : code) f();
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
        if (len > radius && radius > 0) base_ = finger_ - d / len * radius;
    }
}

void VirtualJoystick::pointerUp(int pointer, Vec2 restCenter) {
    if (pointer != pointer_) return;
    pointer_ = -1;
    base_ = restCenter;
    finger_ = restCenter;
}

void VirtualJoystick::setExternal(bool on, Vec2 axes) {
    external_ = on;
    externalAxes_ = glm::clamp(axes, Vec2(-1), Vec2(1));
}

Vec2 VirtualJoystick::raw() const {
    Vec2 a(0);
    if (pointer_ >= 0 && radius > 0) {
        const Vec2 d = (finger_ - base_) / radius;
        a = Vec2(d.x, -d.y);  // canvas y points down, the stick's up is +
        if (glm::length(a) > 1) a = glm::normalize(a);
    } else if (external_) {
        a = externalAxes_;
    }
    if (glm::length(a) < deadZone) return Vec2(0);
    return a;
}

static float snap(float v) {
    return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f);
}

float VirtualJoystick::horizontal() const {
    const float v = raw().x;
    return snapX ? snap(v) : v;
}

float VirtualJoystick::vertical() const {
    const float v = raw().y;
    return snapY ? snap(v) : v;
}

Vec2 VirtualJoystick::handleOffset() const {
    const Vec2 a = raw();
    return Vec2(a.x, -a.y) * radius;
}

}  // namespace host
