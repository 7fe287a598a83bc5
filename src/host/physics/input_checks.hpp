// Argument checks shared by the world's calls: each throws std::invalid_argument naming
// the call and the field, before anything is changed.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_PHYSICS)
#error "a header of the engine's physics layer: no layer below it may include it"
#endif

#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace host::physics {

// Throws std::invalid_argument "physics <where>: <field> <what>".
[[noreturn]] void reject(const char* where, const char* field, std::string_view what);

void requireFinite(float value, const char* where, const char* field);
void requireFinite(glm::vec3 value, const char* where, const char* field);
void requirePositive(float value, const char* where, const char* field);
void requireNonNegative(float value, const char* where, const char* field);

// A usable rotation: finite and not near zero length. Returns it normalised.
glm::quat requireRotation(glm::quat value, const char* where, const char* field);

}  // namespace host::physics
