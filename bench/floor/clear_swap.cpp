// The floor of a rendered frame: a window of the game's size whose every frame is only a clear
// and a swap. bench/run_rendered.sh runs it beside the game. With --fill each frame also draws
// one full-screen triangle of a constant colour: the least any pass that shades every pixel
// (the sky, a ground filling the view) can cost.
//
//   ballgame_clear_swap [FRAMES] [WIDTH HEIGHT] [--fill]
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/platform/window.hpp"

namespace {

GLuint compile(GLenum stage, const char* body) {
    const char* version =
        epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\n";
    const char* parts[] = {version, body};
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    return shader;
}

// The program of the full-screen triangle, or 0 if it does not build.
GLuint fillProgram() {
    const GLuint vs = compile(GL_VERTEX_SHADER, R"(
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)");
    const GLuint fs = compile(GL_FRAGMENT_SHADER, R"(
out vec4 fragColor;
void main() { fragColor = vec4(0.5, 0.7, 0.9, 1.0); }
)");
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return program;
    glDeleteProgram(program);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool fill = argc > 1 && std::strcmp(argv[argc - 1], "--fill") == 0;
    if (fill) --argc;
    const long frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 600;
    host::platform::WindowOptions wo;
    wo.title = "Clear and swap";
    if (argc > 3) {
        wo.width = std::atoi(argv[2]);
        wo.height = std::atoi(argv[3]);
    }
    wo.vsync = false;
    std::string error;
    auto window = host::platform::Window::create(wo, error);
    if (!window || frames < 1) {
        std::fprintf(stderr, "clear_swap: %s\n",
                     window ? "FRAMES must be 1 or more" : error.c_str());
        return 1;
    }
    GLuint program = 0, vao = 0;
    if (fill) {
        program = fillProgram();
        if (!program) {
            std::fprintf(stderr, "clear_swap: the fill shader does not build\n");
            return 1;
        }
        glGenVertexArrays(1, &vao);
    }
    for (long f = 0; f < frames; ++f) {
        window->pollEvents();
        const glm::ivec2 size = window->drawableSize();
        glViewport(0, 0, size.x, size.y);
        glClearColor(0.5f, 0.7f, 0.9f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (fill) {
            // As the game's sky: depth-tested against the cleared depth, not written.
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            glDepthMask(GL_FALSE);
            glUseProgram(program);
            glBindVertexArray(vao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            glDepthMask(GL_TRUE);
        }
        window->swap();
    }
    if (fill) {
        glDeleteVertexArrays(1, &vao);
        glDeleteProgram(program);
    }
    return 0;
}
