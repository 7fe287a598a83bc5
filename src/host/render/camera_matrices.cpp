#include "host/render/camera_matrices.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace host::render {

CameraMatrices cameraMatrices(const Camera& camera, float aspect) {
    CameraMatrices m;
    const glm::quat q = glm::normalize(camera.rotation);
    m.forward = q * glm::vec3(0, 0, 1);
    m.up = q * glm::vec3(0, 1, 0);
    m.right = q * glm::vec3(1, 0, 0);
    m.view = glm::lookAtLH(camera.position, camera.position + m.forward, m.up);
    // Keep the clip volume valid whatever the scene sends.
    const float nearPlane = std::max(camera.nearPlane, 1e-4f);
    const float farPlane = std::max(camera.farPlane, nearPlane * 2);
    if (!(aspect > 0)) aspect = 1;
    float fov = glm::radians(std::clamp(camera.fovYDegrees, 1.0f, 179.0f));
    // The field of view spans the shorter side: a phone held upright shows across what it shows
    // up and down when held sideways, so the ball keeps its framing.
    if (aspect < 1) fov = std::min(2 * std::atan(std::tan(fov / 2) / aspect), glm::radians(179.0f));
    m.projection = glm::perspectiveLH_NO(fov, aspect, nearPlane, farPlane);
    m.viewProjection = m.projection * m.view;
    return m;
}

}  // namespace host::render
