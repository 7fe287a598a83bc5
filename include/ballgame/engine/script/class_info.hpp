// The table of a registered class: its name, how to make one, its fields and operations.
#pragma once
#ifndef BALLGAME_LAYER_SCENE
#error "a header of the engine's scene layer: no layer below it may include it"
#endif

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "ballgame/engine/base/field_value.hpp"

namespace host {

class Component;
class Entity;
class ScriptRegistry;

// What decoding a field needs besides the value: the scene's ids and the registry.
struct DecodeContext {
    const ScriptRegistry& registry;
    std::function<Entity*(const std::string& id)> resolve;
};

// What a copy made: each original entity and component with its counterpart in the copy.
struct CopyMap {
    std::unordered_map<const Entity*, Entity*> entities;
    std::unordered_map<const Component*, Component*> components;
};

struct FieldInfo {
    std::string name;
    std::string typeName;
    // Sets the field from an authored value; returns false with `error` set on a bad value.
    std::function<bool(Component&, const FieldValue&, DecodeContext&, std::string& error)> decode;
    // Copies the field; a reference into what was copied points to its counterpart in `made`.
    std::function<void(const Component& from, Component& to, const CopyMap& made)> copy;
};

enum class ArgKind { None, Int, Float, String, Bool };

struct OpArg {
    ArgKind kind = ArgKind::None;
    int32_t integer = 0;
    float number = 0;
    std::string text;
    bool boolean = false;
};

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const OpArg&)> call;
};

struct ClassInfo {
    std::string name;
    // The number at the end of a numbered copy's name (MyScript7: 7); 0 for a class with one name.
    // The copies of a family share one C++ class, which reads its number from here.
    int copyNumber = 0;
    bool isScript = false;
    bool hasTick = false;
    bool hasLateTick = false;
    bool hasPhysicsStep = false;
    bool hearsMoves = false;  // overrides Component::onMovedByCode
    // The C++ class and its number (componentTypeId), for the components `create` makes.
    const std::type_info* type = nullptr;
    uint32_t typeId = 0;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    // Optional: checks the fields together once a scene has set them all; false refuses the
    // scene, with `field` naming the field at fault and `error` saying why.
    std::function<bool(const Component&, std::string& field, std::string& error)> check;

    const FieldInfo* field(const std::string& n) const {
        for (const auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
    const OpInfo* op(const std::string& n) const {
        for (const auto& o : ops)
            if (o.name == n) return &o;
        return nullptr;
    }
};

const char* argKindName(ArgKind kind);

}  // namespace host
