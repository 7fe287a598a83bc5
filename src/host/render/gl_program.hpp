// A linked shader program from bodies that compile both as GLSL 3.30 core and GLSL ES 3.00; the
// version line is chosen for the context at run time.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_RENDER)
#error "a header of the engine's render layer: no layer below it may include it"
#endif

#include <epoxy/gl.h>

#include <string>
#include <string_view>

namespace host::render {

class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // `name` labels errors; on failure `error` holds the compiler's or linker's log.
    bool build(std::string_view name, const char* vertexBody, const char* fragmentBody,
               std::string& error);
    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

  private:
    GLuint id_ = 0;
};

}  // namespace host::render
