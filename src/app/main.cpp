/*
 * Runs the game headless or windowed, unless parsing the options already yields an exit code.
 */
#include "app/lib/game_session.hpp"
#include "app/lib/options.hpp"

int main(int argc, char** argv) {
    app::Options options;
    if (auto code = app::parseOptions(argc, argv, options)) return *code;
    return options.headless ? app::runHeadless(options) : app::runWindowed(options);
}
