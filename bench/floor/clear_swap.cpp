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
#include "host/render/gl_program.hpp"

namespace {

// The full-screen triangle: its corners from the vertex number, one constant colour.
const char* kFillVertex = R"(
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";
const char* kFillFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(0.5, 0.7, 0.9, 1.0); }
)";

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
    host::render::GlProgram program;
    GLuint vao = 0;
    if (fill) {
        if (!program.build("fill", kFillVertex, kFillFragment, error)) {
            std::fprintf(stderr, "clear_swap: %s\n", error.c_str());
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
            program.use();
            glBindVertexArray(vao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            glDepthMask(GL_TRUE);
        }
        window->swap();
    }
    if (fill) glDeleteVertexArrays(1, &vao);
    return 0;
}
