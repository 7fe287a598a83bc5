// A scene as read from its file, prefabs expanded, before any entity exists.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_SCENE)
#error "a header of the engine's scene layer: no layer below it may include it"
#endif

#include <string>
#include <utility>
#include <vector>

#include "ballgame/engine/base/field_value.hpp"
#include "ballgame/engine/base/math.hpp"
#include "host/look/scene_look.hpp"

namespace host {

struct ComponentDesc {
    std::string type;
    bool script = false;
    std::vector<std::pair<std::string, FieldValue>> fields;
    std::string where;
};

struct EntityDesc {
    std::vector<std::string> ids;     // the first is its own; prefab roots also answer to an alias
    std::vector<std::string> scopes;  // prefab instance scopes, innermost first, for references
    std::string name;
    std::string tag = "Untagged";
    bool active = true;
    Vec3 position{0};
    Vec3 rotation{0};  // Euler degrees
    Vec3 scale{1};
    std::vector<ComponentDesc> components;
    std::vector<EntityDesc> children;
    std::string where;
};

struct SceneSettings {
    std::string theme;  // empty: none
    SceneLook look;     // the scene's own settings over its theme's
    Vec3 gravity{0, -9.81f, 0};
};

struct SceneDesc {
    std::string name;
    std::string file;
    SceneSettings settings;
    std::vector<EntityDesc> entities;
};

}  // namespace host
