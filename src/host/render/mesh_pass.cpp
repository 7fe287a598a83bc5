/*
 * Draws meshes with one instanced GL call per batch. One vertex array per mesh kind and one
 * texture per pattern are built up front by init, which has to succeed before anything else is
 * called. Each frame setFrame streams all the instances into one buffer and sets the uniforms,
 * then draw walks the batch list and aims the instance attributes at each batch's slice of that
 * buffer. Both must get the same batches, because draw reads only their ranges and kinds, not the
 * instance data.
 */
#include "host/render/mesh_pass.hpp"

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "host/render/mesh_shapes.hpp"
#include "host/render/procedural_texture.hpp"

namespace host::render {

namespace {

const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec3 aNormal0;
layout(location = 8) in vec3 aNormal1;
layout(location = 9) in vec3 aNormal2;
layout(location = 10) in vec4 aColor;
layout(location = 11) in vec4 aUvTransform;
layout(location = 12) in vec3 aParams;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
// Constant over an instance: not interpolated.
flat out vec4 vColor;
flat out vec3 vParams;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
    vec2 uv = aUv;
    if (aParams.z > 0.5) {
        // Per metre: a face's own size in the world, along the two axes its texture spans
        // (the next axes after its normal's, as the box's coordinates run).
        vec3 size = vec3(length(aModel[0].xyz), length(aModel[1].xyz), length(aModel[2].xyz));
        vec3 p = (aPosition + 0.5) * size;
        vec3 n = abs(aNormal);
        uv = n.x > 0.5 ? p.yz : n.y > 0.5 ? p.zx : p.xy;
    }
    vUv = uv * aUvTransform.xy + aUvTransform.zw;
    vColor = aColor;
    float shininess = clamp(aParams.y, 0.0, 1.0);
    vParams = vec3(aParams.x, mix(8.0, 96.0, shininess), shininess * 0.5);
    gl_Position = uViewProjection * world;
}
)";

// uEye and fogged have no declaration here, so init passes this text through withFog before
// building it. The normal is normalised because the cofactor matrix scales it as well as turning
// it. The highlight is cut where diffuse is 0, or faces turned from the light could still shine.
const char* kFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
flat in vec3 vParams;  // emission, the highlight's exponent, its strength
uniform sampler2D uPattern;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 toLight = -uLightDir;
    float diffuse = max(dot(n, toLight), 0.0);
    vec3 base = vColor.rgb * texture(uPattern, vUv).r;
    vec3 halfway = normalize(toLight + normalize(uEye - vWorld));
    float highlight = pow(max(dot(n, halfway), 0.0), vParams.y);
    float specular = diffuse > 0.0 ? highlight * vParams.z : 0.0;
    vec3 lit = base * (uAmbient + uLightColor * diffuse) + uLightColor * specular;
    fragColor = vec4(fogged(lit + base * vParams.x, vWorld, vParams.x), vColor.a);
}
)";

// Locations below this advance per vertex, those from here to 12 per instance; the numbers must
// match the layout in kVertex.
constexpr GLuint kInstanceFirstAttribute = 3;
constexpr int kLargeBatch = 256;  // instances

void uploadTexture(GlTexture& texture, TextureKind kind) {
    const std::vector<uint8_t> texels = proceduralTexture(kind);
    texture.create();
    glBindTexture(GL_TEXTURE_2D, texture.id());
    // Rows are tightly packed bytes. At 128 texels the default alignment of 4 would fit too, but 1
    // holds for any texture size.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kTextureSize, kTextureSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 texels.data());
    // Has to follow the upload of level 0, from which the smaller levels are made; the minifying
    // filter reads them.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

}  // namespace

// A failed shader build returns before any buffer, vertex array or texture is created.
bool MeshPass::init(std::string& error) {
    if (!program_.build("mesh", kVertex, withFog(kFragment).c_str(), error)) return false;
    fog_.locate(program_);
    viewProjection_ = program_.uniform("uViewProjection");
    lightDir_ = program_.uniform("uLightDir");
    lightColor_ = program_.uniform("uLightColor");
    ambient_ = program_.uniform("uAmbient");
    pattern_ = program_.uniform("uPattern");

    // Created before the loop because each mesh's vertex array records this buffer for its
    // instance attributes.
    instances_.create();
    for (MeshKind kind : kAllMeshKinds) {
        const MeshData data = buildMesh(kind);
        GpuMesh& gpu = meshes_[static_cast<size_t>(kind)];
        gpu.vao.create();
        gpu.vertices.create();
        gpu.indices.create();
        gpu.indexCount = static_cast<GLsizei>(data.indices.size());
        glBindVertexArray(gpu.vao.id());
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.id());
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        // The vertex array remembers the index buffer bound while it is bound, so draw need not
        // bind it again. The vertex buffer is instead recorded by each glVertexAttribPointer call.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.id());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        glBindBuffer(GL_ARRAY_BUFFER, instances_.id());
        for (GLuint a = kInstanceFirstAttribute; a <= 12; ++a) {
            glEnableVertexAttribArray(a);
            // Advances the attribute once per instance instead of once per vertex. The vertex
            // array keeps this, so later only the pointers have to move.
            glVertexAttribDivisor(a, 1);
        }
        pointInstances(0);
    }
    // Unbound so that a later index buffer binding cannot change the last mesh's vertex array.
    glBindVertexArray(0);
    for (TextureKind kind : kAllTextureKinds)
        uploadTexture(textures_[static_cast<size_t>(kind)], kind);
    return true;
}

// Instance attributes of the bound vertex array, starting at instance `first`: ES 3.0 has no
// base-instance draw, so each batch moves the pointers instead.
void MeshPass::pointInstances(int first) const {
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    // If an instance takes 144 bytes, a batch with first 10 starts 1440 bytes after instancesAt_.
    // With a buffer bound, GL reads the pointer argument as such a byte offset.
    const size_t base = instancesAt_ + static_cast<size_t>(first) * sizeof(MeshInstance);
    auto at = [base](size_t offset) { return reinterpret_cast<void*>(base + offset); };
    glBindBuffer(GL_ARRAY_BUFFER, instances_.id());
    for (GLuint c = 0; c < 4; ++c) {
        glVertexAttribPointer(kInstanceFirstAttribute + c, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(MeshInstance, model) + c * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(7, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, normal0)));
    glVertexAttribPointer(8, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, normal1)));
    glVertexAttribPointer(9, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, normal2)));
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, color)));
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(MeshInstance, uvTransform)));
    glVertexAttribPointer(12, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, params)));
}

void MeshPass::setFrame(const MeshBatches& batches, const CameraMatrices& camera,
                        const Light& light, const Fog& fog, glm::vec3 eye) {
    instances_.nextFrame();
    instancesAt_ = instances_.append(batches.instances.data(),
                                     batches.instances.size() * sizeof(MeshInstance), 16);
    // glUniform calls write to the program in use, so this comes before them.
    program_.use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(camera.viewProjection));
    const float length = glm::length(light.direction);
    // A direction of almost no length falls back to straight down rather than dividing by about 0.
    const glm::vec3 direction = length > 1e-6f ? light.direction / length : glm::vec3(0, -1, 0);
    glUniform3fv(lightDir_, 1, glm::value_ptr(direction));
    glUniform3f(lightColor_, light.color.r * light.intensity, light.color.g * light.intensity,
                light.color.b * light.intensity);
    glUniform3f(ambient_, light.ambient.r, light.ambient.g, light.ambient.b);
    fog_.set(fog, eye);
    // Texture unit 0, the one draw makes active before binding each pattern.
    glUniform1i(pattern_, 0);
}

int MeshPass::draw(const MeshBatches& batches, bool blended) {
    program_.use();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    if (blended) {
        glEnable(GL_BLEND);
        // Alpha has its own source factor so an opaque target stays opaque: 0.5 over 1 gives 0.5 +
        // 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Blended meshes are still tested against the opaque depth but write none, so they do not
        // hide each other; the opaque draw must therefore come first.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    glActiveTexture(GL_TEXTURE0);
    int calls = 0;
    for (const MeshBatch& batch : batches.batches) {
        if (batch.blended != blended) continue;
        if (flushBeforeLarge_ && batch.count >= kLargeBatch) glFlush();
        const GpuMesh& mesh = meshes_[static_cast<size_t>(batch.mesh)];
        // The left-handed view turns outward-wound triangles clockwise on screen.
        glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
        glBindTexture(GL_TEXTURE_2D, textures_[static_cast<size_t>(batch.texture)].id());
        glBindVertexArray(mesh.vao.id());
        // Changes the bound vertex array, so it must follow the bind above and precede the draw
        // call.
        pointInstances(batch.first);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                batch.count);
        ++calls;
    }
    glBindVertexArray(0);
    // The depth mask also governs depth clears, so leaving it off would stop the next clear from
    // working.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    return calls;
}

}  // namespace host::render
