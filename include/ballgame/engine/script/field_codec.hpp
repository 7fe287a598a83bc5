// One codec per field type: turns an authored value into the typed field, or says why not.
#pragma once
#ifndef BALLGAME_LAYER_SCENE
#error "a header of the engine's scene layer: no layer below it may include it"
#endif

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "ballgame/engine/base/math.hpp"
#include "ballgame/engine/scene/entity.hpp"
#include "ballgame/engine/scene/ref.hpp"
#include "ballgame/engine/script/class_info.hpp"

namespace host {

// Enums used as fields list their authored names (or codes) by specialising this.
template <class E>
struct EnumCodes;  // static constexpr std::pair<const char*, E> values[]; bool byNumber

// Only declared here, so a field whose type matches no specialisation fails to compile where its
// codec is used. The second parameter is there for the enum codec at the end, which enables itself
// through it.
template <class T, class = void>
struct FieldCodec;

namespace codec_detail {
// Leaves `out` unset on failure: a caller that passes an uninitialised double, as the float codec
// does, must check the result before reading it.
inline bool expectNumber(const FieldValue& v, double& out, std::string& error) {
    if (!v.isNumber()) {
        error = std::string("expected a number, got ") + v.kindName();
        return false;
    }
    out = v.asDouble();
    return true;
}
// N is deduced from the caller's array, so `float f[2]` accepts exactly two items and refuses one
// or three. Items ahead of a bad one have been written by the time this fails, so callers pass a
// scratch array and not the field itself.
template <size_t N>
bool floats(const FieldValue& v, float (&out)[N], std::string& error, const char* what) {
    if (v.kind != FieldValue::Kind::Array || v.items.size() != N) {
        error = std::string("expected ") + what + " as an array of " + std::to_string(N) +
                " numbers, got " + v.kindName();
        return false;
    }
    for (size_t i = 0; i < N; ++i) {
        if (!v.items[i].isNumber()) {
            error = std::string("expected ") + what + ": item " + std::to_string(i) +
                    " is not a number";
            return false;
        }
        out[i] = static_cast<float>(v.items[i].asDouble());
    }
    return true;
}
// True for exactly `Ref<T>`; a const or reference form of it still gives false. isVector below
// works the same way.
template <class T>
constexpr bool isRef = false;
template <class T>
constexpr bool isRef<Ref<T>> = true;
template <class T>
constexpr bool isVector = false;
template <class T>
constexpr bool isVector<std::vector<T>> = true;
}  // namespace codec_detail

template <>
struct FieldCodec<bool> {
    static const char* name() { return "bool"; }
    static bool decode(const FieldValue& v, bool& out, DecodeContext&, std::string& error) {
        // The kind must match, so the numbers 0 and 1 do not pass for false and true.
        if (v.kind != FieldValue::Kind::Bool) {
            error = std::string("expected true or false, got ") + v.kindName();
            return false;
        }
        out = v.boolean;
        return true;
    }
};

template <>
struct FieldCodec<int32_t> {
    static const char* name() { return "int"; }
    static bool decode(const FieldValue& v, int32_t& out, DecodeContext&, std::string& error) {
        // Tests the stored kind, not the value: a number held as Float is refused even when it has
        // no fractional part, and nothing is rounded.
        if (v.kind != FieldValue::Kind::Int) {
            error = std::string("expected a whole number, got ") +
                    (v.kind == FieldValue::Kind::Float ? "a fraction" : v.kindName());
            return false;
        }
        // Must come before the cast: 2147483648 fits the wider `integer` but would no longer be
        // the same number in 32 bits.
        if (v.integer < std::numeric_limits<int32_t>::min() ||
            v.integer > std::numeric_limits<int32_t>::max()) {
            error = "whole number " + std::to_string(v.integer) + " is out of 32-bit range";
            return false;
        }
        out = static_cast<int32_t>(v.integer);
        return true;
    }
};

template <>
struct FieldCodec<float> {
    static const char* name() { return "float"; }
    static bool decode(const FieldValue& v, float& out, DecodeContext&, std::string& error) {
        double d;
        if (!codec_detail::expectNumber(v, d, error)) return false;
        // Checks the narrowed value, because a double such as 1e39 is finite but becomes infinity
        // as a float. NaN is refused here too.
        if (!std::isfinite(static_cast<float>(d))) {
            error = "number is out of float range";
            return false;
        }
        out = static_cast<float>(d);
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static const char* name() { return "string"; }
    static bool decode(const FieldValue& v, std::string& out, DecodeContext&, std::string& error) {
        if (v.kind != FieldValue::Kind::String) {
            error = std::string("expected a string, got ") + v.kindName();
            return false;
        }
        out = v.text;
        return true;
    }
};

template <>
struct FieldCodec<Vec2> {
    static const char* name() { return "Vec2"; }
    static bool decode(const FieldValue& v, Vec2& out, DecodeContext&, std::string& error) {
        // With a good first item and a bad second, `f` is half filled, but `out` keeps its old
        // value.
        float f[2];
        if (!codec_detail::floats(v, f, error, "Vec2")) return false;
        out = Vec2(f[0], f[1]);
        return true;
    }
};

template <>
struct FieldCodec<Vec3> {
    static const char* name() { return "Vec3"; }
    static bool decode(const FieldValue& v, Vec3& out, DecodeContext&, std::string& error) {
        float f[3];
        if (!codec_detail::floats(v, f, error, "Vec3")) return false;
        out = Vec3(f[0], f[1], f[2]);
        return true;
    }
};

// Colours: [r, g, b, a] in 0..1, [r, g, b] (opaque), or "#rrggbb" / "#rrggbbaa".
bool decodeRgba(const FieldValue& v, Rgba& out, std::string& error);

template <>
struct FieldCodec<Rgba> {
    static const char* name() { return "Rgba"; }
    static bool decode(const FieldValue& v, Rgba& out, DecodeContext&, std::string& error) {
        return decodeRgba(v, out, error);
    }
};

// An entity reference is the entity's id in the scene file (or null for none); a reference to a
// component or script names the entity that carries it.
Entity* decodeEntityRef(const FieldValue& v, DecodeContext& ctx, std::string& error, bool& isNull);
// Names the kind a reference wants and what the entity carries instead.
// `copyNumber` picks the copy of a numbered family that was wanted.
std::string missingComponentError(const Entity& e, const std::string& id, std::type_index want,
                                  const DecodeContext& ctx, int copyNumber = 0);

template <class T>
struct FieldCodec<Ref<T>> {
    static const char* name() { return "reference"; }
    static bool decode(const FieldValue& v, Ref<T>& out, DecodeContext& ctx, std::string& error) {
        bool isNull = false;
        Entity* e = decodeEntityRef(v, ctx, error, isNull);
        // Tested before `e`: an authored null is a success that clears the reference, while a
        // missing entity without `isNull` is a failure, reported through the `error` passed to
        // decodeEntityRef.
        if (isNull) {
            out = nullptr;
            return true;
        }
        if (!e) return false;
        // Decided at compile time, so the component lookup is never instantiated for
        // `Ref<Entity>`, where the entity itself is the target.
        if constexpr (std::is_same_v<T, Entity>) {
            out = e;
        } else {
            T* t = e->getComponent<T>();
            if (!t) {
                error = missingComponentError(*e, v.text, std::type_index(typeid(T)), ctx);
                return false;
            }
            out = t;
        }
        return true;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static const char* name() { return "array"; }
    static bool decode(const FieldValue& v, std::vector<T>& out, DecodeContext& ctx,
                       std::string& error) {
        if (v.kind != FieldValue::Kind::Array) {
            error = std::string("expected an array, got ") + v.kindName();
            return false;
        }
        // Decodes into a separate vector, so a bad item leaves `out` as it was; an empty array
        // succeeds and empties it. T must be default-constructible, and bool cannot be an element
        // type, since `std::vector<bool>` has no real `bool&` to hand to the item codec.
        std::vector<T> result(v.items.size());
        for (size_t i = 0; i < v.items.size(); ++i) {
            if (!FieldCodec<T>::decode(v.items[i], result[i], ctx, error)) {
                // Each nesting level adds its own index, counted from 0: a bad first number in the
                // third Vec3 reads "item 2: expected Vec3: item 0 is not a number".
                error = "item " + std::to_string(i) + ": " + error;
                return false;
            }
        }
        out = std::move(result);
        return true;
    }
};

// Covers every enum type, but using it needs an EnumCodes specialisation with a `values` table;
// without one it does not compile.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const char* name() { return "enum"; }
    static bool decode(const FieldValue& v, E& out, DecodeContext&, std::string& error) {
        std::string allowed;
        // One pass both looks for a match and builds the list for the error, which is therefore
        // complete exactly when nothing matched. If two rows share a name or number, the earlier
        // one wins.
        for (const auto& [n, value] : EnumCodes<E>::values) {
            if (v.kind == FieldValue::Kind::String && v.text == n) {
                out = value;
                return true;
            }
            // A number is compared with the listed values and never cast to the enum, so 3 gives
            // ImageShape::Diamond but 7 is refused.
            if (v.kind == FieldValue::Kind::Int && v.integer == static_cast<int64_t>(value)) {
                out = value;
                return true;
            }
            if (!allowed.empty()) allowed += ", ";
            allowed += std::string(n) + " (" + std::to_string(static_cast<int>(value)) + ")";
        }
        // For JoystickKind this reads "expected one of fixed (0), floating (1), dynamic (2)".
        error = "expected one of " + allowed;
        return false;
    }
};

}  // namespace host
