#include <iostream>

#include "app/lib/game_session.hpp"

namespace app {

int runWindowed(const Options& o) {
    (void)o;
    std::cerr << "this build has no window yet: run with --headless\n";
    return 1;
}

}  // namespace app
