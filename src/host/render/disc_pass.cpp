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
    vao_.create();
    buffer_.create();
    glBindVertexArray(vao_.id());
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
    const auto stride = static_cast<GLsizei>(sizeof(DiscVertex));
    auto at = [](size_t offset) { return reinterpret_cast<void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(DiscVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(DiscVertex, corner)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(DiscVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(DiscVertex, softness)));
    glBindVertexArray(0);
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
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (onSurface) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1, -2);
    }
    glBindVertexArray(vao_.id());
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(DiscVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    return 1;
}

}  // namespace host::render
