// Distance fog, shared by the passes that draw into the world: the GLSL function their fragment
// shaders call and the uniforms it reads.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_RENDER)
#error "a header of the engine's render layer: no layer below it may include it"
#endif

#include <string>

#include "host/render/gl_program.hpp"
#include "host/render/render_frame.hpp"

namespace host::render {

// vec3 fogged(vec3 color, vec3 world, float glow): `color` at `world` as seen through the fog;
// `glow` (0..1) is how much of it shines through.
inline constexpr const char* kFogGlsl = R"(
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
vec3 fogged(vec3 color, vec3 world, float glow) {
    if (uFogRange.y <= uFogRange.x) return color;
    float f = smoothstep(uFogRange.x, uFogRange.y, distance(world, uEye));
    return mix(color, uFogColor, f * (1.0 - 0.8 * clamp(glow, 0.0, 1.0)));
}
)";

// `body` with the fog function put before it.
inline std::string withFog(const char* body) {
    return std::string(kFogGlsl) + body;
}

class FogUniforms {
  public:
    void locate(const GlProgram& program) {
        eye_ = program.uniform("uEye");
        color_ = program.uniform("uFogColor");
        range_ = program.uniform("uFogRange");
    }
    // The program must be in use.
    void set(const Fog& fog, glm::vec3 eye) const {
        glUniform3f(eye_, eye.x, eye.y, eye.z);
        glUniform3f(color_, fog.color.r, fog.color.g, fog.color.b);
        glUniform2f(range_, fog.start, fog.end);
    }

  private:
    GLint eye_ = -1, color_ = -1, range_ = -1;
};

}  // namespace host::render
