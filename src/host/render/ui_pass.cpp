/*
 * Draws the UI's triangles over whatever the target already holds, in a single draw call. init()
 * builds the shader and copies the glyph atlas into a one-channel texture; it has to succeed, with
 * a GL context current, before draw() is of use. draw() then streams the vertices it is handed
 * through vertices_, and the fragment shader turns each quad into a shape or a glyph by the mode
 * its vertices carry.
 */
#include "host/render/ui_pass.hpp"

#include <cstddef>

namespace host::render {

namespace {

// Maps window pixels to clip space and turns y over, since pixels count down from the top. In an
// 800 by 600 viewport, (0, 0) becomes (-1, 1) and (800, 600) becomes (1, -1).
const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in float aMode;
uniform vec2 uViewport;
out vec2 vLocal;
// Constant over a quad: not interpolated.
flat out vec4 vColor;
flat out vec4 vShape;
flat out float vMode;
void main() {
    vLocal = aLocal;
    vColor = aColor;
    vShape = aShape;
    vMode = aMode;
    vec2 ndc = vec2(aPosition.x / uViewport.x * 2.0 - 1.0, 1.0 - aPosition.y / uViewport.y * 2.0);
    gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

// Coverage falls from 1 to 0 over the pixel centred on the edge: a signed distance of -0.5 gives
// 1, 0 gives 0.5 and 0.5 gives 0. A ring keeps the band just inside the edge: with width 2,
// distances 0 and -2 both fold to 0 and -1 folds to -1. For text, an outline reach of 0.1 lowers
// the threshold from 0.5 to 0.4.
const char* kFragment = R"(
in vec2 vLocal;
flat in vec4 vColor;
flat in vec4 vShape;
flat in float vMode;
uniform sampler2D uAtlas;
out vec4 fragColor;
float ndot(vec2 a, vec2 b) { return a.x * b.x - a.y * b.y; }
void main() {
    float coverage;
    if (vMode > 0.5 && vMode < 1.5) {
        float distance = texture(uAtlas, vLocal).r;
        float edge = 0.5 - vShape.y;
        coverage = smoothstep(edge - vShape.x, edge + vShape.x, distance);
    } else {
        vec2 halfSize = vShape.xy;
        float radius = vShape.z;
        float ring = vShape.w;
        float d;
        if (vMode > 1.5) {
            // Exact distance to a rhombus with these half diagonals.
            vec2 p = abs(vLocal);
            float h = clamp(ndot(halfSize - 2.0 * p, halfSize) / dot(halfSize, halfSize), -1.0, 1.0);
            d = length(p - 0.5 * halfSize * vec2(1.0 - h, 1.0 + h)) *
                sign(p.x * halfSize.y + p.y * halfSize.x - halfSize.x * halfSize.y);
        } else {
            vec2 q = abs(vLocal) - (halfSize - vec2(radius));
            d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        }
        if (ring > 0.0) d = abs(d + ring * 0.5) - ring * 0.5;
        coverage = clamp(0.5 - d, 0.0, 1.0);
    }
    float alpha = vColor.a * coverage;
    if (alpha <= 0.0) discard;
    fragColor = vec4(vColor.rgb, alpha);
}
)";

}  // namespace

bool UiPass::init(const GlyphAtlas& atlas, std::string& error) {
    if (!program_.build("ui", kVertex, kFragment, error)) return false;
    viewport_ = program_.uniform("uViewport");
    atlasUniform_ = program_.uniform("uAtlas");

    atlas_.create();
    glBindTexture(GL_TEXTURE_2D, atlas_.id());
    // Atlas rows are tightly packed single bytes; GL's default alignment of 4 would misread each
    // row when the width is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width(), atlas.height(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, atlas.pixels().data());
    // The default minifying filter wants mipmaps, which are not made here, and the texture would
    // be incomplete without this line.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    // The order gives the attribute locations 0 to 4 that kVertex declares, so the two change
    // together.
    vertices_.create(sizeof(UiVertex), {{2, offsetof(UiVertex, position)},
                                        {2, offsetof(UiVertex, local)},
                                        {4, offsetof(UiVertex, color)},
                                        {4, offsetof(UiVertex, shape)},
                                        {1, offsetof(UiVertex, mode)}});
    return true;
}

int UiPass::draw(const std::vector<UiVertex>& vertices, int width, int height) {
    if (vertices.empty()) return 0;
    program_.use();
    glUniform2f(viewport_, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(atlasUniform_, 0);
    // With no depth test, later triangles cover earlier ones, which is what makes list order the
    // stacking order. The state set here is not put back afterwards.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: half-transparent over 1
    // gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_.id());
    vertices_.draw(vertices.data(), vertices.size());
    return 1;
}

}  // namespace host::render
