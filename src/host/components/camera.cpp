/*
 * Binds the camera's scene fields, where "near" and "far" set the planes.
 */
#include "ballgame/engine/components/camera.hpp"

namespace host {

void Camera::describe(ClassBuilder<Camera>& b) {
    b.field("fieldOfView", &Camera::fieldOfView)
        .field("near", &Camera::nearPlane)
        .field("far", &Camera::farPlane);
}

}  // namespace host
