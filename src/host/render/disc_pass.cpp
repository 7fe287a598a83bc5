/*
 * Draws a batch of disc quads over the scene, cutting the round shape and its soft rim in the
 * fragment shader. init() has to succeed before draw(), since it builds the program, finds the
 * uniforms and sets up the vertex layout. draw() puts depth writes and polygon offset back
 * afterwards but leaves blending on and culling off for whatever follows.
 */
#include "host/render/disc_pass.hpp"

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <string>

namespace host::render {

namespace {

const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSoftness;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vCorner;
out vec4 vColor;
out float vSoftness;
void main() {
    vWorld = aPosition;
    vCorner = aCorner;
    vColor = aColor;
    vSoftness = aSoftness;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// With softness 0.2, a point 0.6 from the centre is halfway through the fade and keeps half its
// alpha; from the unit circle outwards pixels are discarded.
const char* kFragment = R"(
in vec3 vWorld;
in vec2 vCorner;
in vec4 vColor;
in float vSoftness;
out vec4 fragColor;
void main() {
    float alpha = vColor.a * (1.0 - smoothstep(vSoftness, 1.0, length(vCorner)));
    if (alpha <= 0.0) discard;
    fragColor = vec4(fogged(vColor.rgb, vWorld, 0.0), alpha);
}
)";

}  // namespace

bool DiscPass::init(std::string& error) {
    if (!program_.build("disc", kVertex, withFog(kFragment).c_str(), error)) return false;
    fog_.locate(program_);
    viewProjection_ = program_.uniform("uViewProjection");
    // Listed in the order of the shader's locations 0 to 3.
    vertices_.create(sizeof(DiscVertex), {{3, offsetof(DiscVertex, position)},
                                          {2, offsetof(DiscVertex, corner)},
                                          {4, offsetof(DiscVertex, color)},
                                          {1, offsetof(DiscVertex, softness)}});
    return true;
}

int DiscPass::draw(const std::vector<DiscVertex>& vertices, const glm::mat4& viewProjection,
                   const Fog& fog, glm::vec3 eye, bool onSurface) {
    if (vertices.empty()) return 0;
    program_.use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    fog_.set(fog, eye);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Discs are still hidden by the scene but write no depth, so overlapping ones blend instead of
    // cutting each other out.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha adds up as coverage: 0.5 over 0.5 gives 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (onSurface) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1, -2);
    }
    vertices_.draw(vertices.data(), vertices.size());
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Clearing the depth buffer obeys this mask too, so it must not stay off.
    glDepthMask(GL_TRUE);
    return 1;
}

}  // namespace host::render
