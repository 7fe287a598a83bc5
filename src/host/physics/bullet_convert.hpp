// glm <-> Bullet conversions and the id tag every Bullet object carries.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_PHYSICS)
#error "a header of the engine's physics layer: no layer below it may include it"
#endif

#include <btBulletDynamicsCommon.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "ballgame/engine/physics/physics_types.hpp"

namespace host::physics {

inline btVector3 toBt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion toBt(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline btTransform toBt(glm::vec3 position, glm::quat rotation) {
    return btTransform(toBt(rotation), toBt(position));
}
inline glm::vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline glm::quat toGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

// The id lives in the object's user indices so events need no lookup table.
inline void tagObject(btCollisionObject& object, ObjectId id) {
    object.setUserIndex(static_cast<int>(id.index));
    object.setUserIndex2(static_cast<int>(id.generation));
}
inline ObjectId idOf(const btCollisionObject& object) {
    return {static_cast<uint32_t>(object.getUserIndex()),
            static_cast<uint32_t>(object.getUserIndex2())};
}
inline bool isTrigger(const btCollisionObject& object) {
    return !object.hasContactResponse();
}

}  // namespace host::physics
