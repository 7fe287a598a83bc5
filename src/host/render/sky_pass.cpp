/*
 * Fills the pixels the opaque meshes left uncovered, using one triangle made in the vertex shader
 * from gl_VertexID, so no vertex buffer is needed. The inverse view-projection turns screen
 * corners into view rays, and the fragment shader picks the colour from the ray's height. It has
 * to run after the depth clear and the opaque meshes.
 */
#include "host/render/sky_pass.hpp"

#include <glm/gtc/type_ptr.hpp>

namespace host::render {

namespace {

// Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3), which covers the whole screen. With z
// equal to w the depth comes out as 1, the far plane.
const char* kVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vRay;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vec2 ndc = corner * 2.0 - 1.0;
    vec4 nearPoint = uInverseViewProjection * vec4(ndc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
    // Unnormalised, the ray from near to far is linear on screen, so it interpolates exactly;
    // only its length is left to each pixel.
    vRay = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

// At ray.y = 0.5 the sky is already 1 - 0.125 = 0.875 of the way to uTop. Below -0.02 it is pure
// haze, above 0.12 pure sky.
const char* kFragment = R"(
in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uHaze;
out vec4 fragColor;
void main() {
    vec3 ray = normalize(vRay);
    float up = clamp(ray.y, 0.0, 1.0);
    // Most of the change happens near the horizon, as in a real sky.
    float down = 1.0 - up;
    vec3 sky = mix(uHorizon, uTop, 1.0 - down * down * down);
    // Low down it turns to the haze that far surfaces fade into, so they meet it without a seam.
    fragColor = vec4(mix(uHaze, sky, smoothstep(-0.02, 0.12, ray.y)), 1.0);
}
)";

}  // namespace

bool SkyPass::init(std::string& error) {
    if (!program_.build("sky", kVertex, kFragment, error)) return false;
    inverseViewProjection_ = program_.uniform("uInverseViewProjection");
    top_ = program_.uniform("uTop");
    horizon_ = program_.uniform("uHorizon");
    haze_ = program_.uniform("uHaze");
    vao_.create();
    return true;
}

int SkyPass::draw(const Sky& sky, const Fog& fog, const CameraMatrices& camera) {
    program_.use();
    const glm::mat4 inverse = glm::inverse(camera.viewProjection);
    glUniformMatrix4fv(inverseViewProjection_, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3f(top_, sky.top.r, sky.top.g, sky.top.b);
    glUniform3f(horizon_, sky.horizon.r, sky.horizon.g, sky.horizon.b);
    // An end not beyond the start means no fog.
    const Rgba& haze = fog.end > fog.start ? fog.color : sky.horizon;
    glUniform3f(haze_, haze.r, haze.g, haze.b);
    glEnable(GL_DEPTH_TEST);
    // The triangle's depth equals the cleared value of 1, so GL_LESS would reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_.id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    return 1;
}

}  // namespace host::render
