/*
 * Plays the game without window or sound, feeding it scripted input frame by frame, and returns an
 * exit code: 2 when the script cannot be loaded, 1 when the session fails to open or finish,
 * otherwise 0.
 */
#include <iostream>

#include "app/lib/game_session.hpp"
#include "app/lib/input_script.hpp"
#include "host/core/host.hpp"
#include "host/core/input_router.hpp"
#include "host/ui/ui_system.hpp"

namespace app {

int runHeadless(const Options& o) {
    InputScript input;
    std::string error;
    if (!o.input.empty() && !input.load(o.input.string(), error)) {
        std::cerr << error << '\n';
        return 2;
    }
    GameSession session;
    if (!session.open(o, /*realAudio=*/false, error)) {
        std::cerr << error << '\n';
        return 1;
    }
    host::Host& host = session.host();
    host.ui().setScreen(o.width, o.height);
    // Without --frames, a script whose last entry is on frame 700 runs 702 frames, 0 to 701, so
    // one frame follows it; a short or empty script gets 600.
    const int64_t frames = o.frames ? *o.frames : std::max<int64_t>(input.lastFrame + 2, 600);
    float dt = static_cast<float>(1.0 / o.fps);
    for (int64_t f = 0; f < frames && !host.device().quitRequested(); ++f) {
        if (auto it = input.frameSteps.find(f); it != input.frameSteps.end()) dt = it->second;
        if (auto it = input.events.find(f); it != input.events.end())
            for (const auto& e : it->second) host.input().queue(e);
        host.frame(dt);
        if (!session.writing(error)) break;
    }
    if (!session.finish(error)) {
        std::cerr << error << '\n';
        return 1;
    }
    return 0;
}

}  // namespace app
