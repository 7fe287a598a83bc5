// The floor of a rendered frame: a window of the game's size whose every frame is only a clear
// and a swap. bench/run_rendered.sh runs it beside the game.
//
//   ballgame_clear_swap [FRAMES] [WIDTH HEIGHT]
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/platform/window.hpp"

int main(int argc, char** argv) {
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
    for (long f = 0; f < frames; ++f) {
        window->pollEvents();
        const glm::ivec2 size = window->drawableSize();
        glViewport(0, 0, size.x, size.y);
        glClearColor(0.5f, 0.7f, 0.9f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window->swap();
    }
    return 0;
}
