/*
 * Turns field values into colours and entity pointers, and words the messages for values that do
 * not fit. A colour is decoded from the value alone, while an entity reference is looked up
 * through the DecodeContext, whose registry also supplies the class names for the
 * missing-component message.
 */
#include "ballgame/engine/script/field_codec.hpp"

#include "ballgame/engine/script/script_registry.hpp"

namespace host {

// With no default case, a compiler can warn when a new ArgKind is not handled; the "?" is reached
// only by a value outside the listed ones.
const char* argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Int:
            return "a whole number";
        case ArgKind::Float:
            return "a number";
        case ArgKind::String:
            return "a string";
        case ArgKind::Bool:
            return "true or false";
    }
    return "?";
}

// Accepts "#rrggbb", "#rrggbbaa" or an array of three or four numbers. `out` is assigned only once
// the whole value has decoded, so a failure leaves it as it was.
bool decodeRgba(const FieldValue& v, Rgba& out, std::string& error) {
    if (v.kind == FieldValue::Kind::String) {
        const std::string& t = v.text;
        if ((t.size() == 7 || t.size() == 9) && t[0] == '#') {
            float c[4] = {1, 1, 1, 1};
            // Each pass takes two digits: "#ff8000" reads ff, 80 and 00 at i = 0, 2 and 4, giving
            // 1, 0.502 and 0, and alpha keeps its starting 1.
            for (size_t i = 0; i + 1 < t.size(); i += 2) {
                const std::string byte = t.substr(i + 1, 2);
                char* end = nullptr;
                const long x = std::strtol(byte.c_str(), &end, 16);
                if (*end != '\0') {
                    error = "'" + t + "' is not a #rrggbb colour";
                    return false;
                }
                c[i / 2] = static_cast<float>(x) / 255.0f;
            }
            out = Rgba{c[0], c[1], c[2], c[3]};
            return true;
        }
        error = "'" + t + "' is not a #rrggbb colour";
        return false;
    }
    if (v.kind == FieldValue::Kind::Array && (v.items.size() == 3 || v.items.size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v.items.size(); ++i) {
            if (!v.items[i].isNumber()) {
                error = "colour item " + std::to_string(i) + " is not a number";
                return false;
            }
            // Array numbers are stored as given, not divided by 255 as hex pairs are.
            c[i] = static_cast<float>(v.items[i].asDouble());
        }
        out = Rgba{c[0], c[1], c[2], c[3]};
        return true;
    }
    error = std::string("expected a colour [r, g, b, a] or \"#rrggbb\", got ") + v.kindName();
    return false;
}

// A null result has two meanings: with `isNull` true the field itself was null and `error` is
// untouched, otherwise decoding failed and `error` says why.
Entity* decodeEntityRef(const FieldValue& v, DecodeContext& ctx, std::string& error, bool& isNull) {
    isNull = false;
    if (v.kind == FieldValue::Kind::Null) {
        isNull = true;
        return nullptr;
    }
    if (v.kind != FieldValue::Kind::String) {
        error = std::string("expected an entity id (a string), got ") + v.kindName();
        return nullptr;
    }
    Entity* e = ctx.resolve(v.text);
    if (!e) error = "no entity with id '" + v.text + "' in the scene";
    return e;
}

std::string missingComponentError(const Entity& e, const std::string& id, std::type_index want,
                                  const DecodeContext& ctx, int copyNumber) {
    const ClassInfo* wanted = ctx.registry.copyOf(want, copyNumber);
    std::string carried;
    for (const auto& c : e.components()) {
        const auto& component = *c;
        // A numbered copy goes by its own name, not by its class's first one.
        const ClassInfo* info = component.classInfo();
        // A component without its own info is looked up by its C++ type; one the registry does not
        // know is left out of the list.
        if (!info) info = ctx.registry.infoOf(std::type_index(typeid(component)));
        if (info) carried += (carried.empty() ? "" : ", ") + info->name;
    }
    return "entity '" + id + "' has no " +
           (wanted ? wanted->name : std::string("component of the referenced kind")) +
           " (it carries " + (carried.empty() ? std::string("nothing") : carried) + ")";
}

}  // namespace host
