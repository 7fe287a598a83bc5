// Shared checks of the progress tests.
#pragma once

#include <string>

#include "host/core/host.hpp"
#include "support/test_game.hpp"

namespace progress_test {

// A load of `scene` was asked for: either it happened, or the loader said why it could not (no
// such scene yet, or a scene refused). Either way the request named exactly `scene`.
inline bool loadRequested(testing_support::TestGame& g, const std::string& scene) {
    if (g->sceneName() == scene) return true;
    const std::string missing = "no scene named \"" + scene + "\"";
    const std::string refused = "scene \"" + scene + "\" refused";
    for (const auto& line : g->log().lines())
        if (line == missing || line.rfind(refused, 0) == 0) return true;
    return false;
}

}  // namespace progress_test
