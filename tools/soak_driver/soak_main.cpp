// ballgame_soak SECONDS [--seed N] [--max-growth-mib M] [--data-dir DIR]
//
// Plays every level ("Level 1", "Level 2", ... as far as the scenes go) in a shuffled order, each
// visit a few hundred to a few thousand frames of random input, wherever the player's clicks
// lead, until SECONDS have passed. Samples the resident set once a second and fails (exit 1) when
// it grew past the bound once warmed up. Sanitizer reports end the process on their own.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "app/lib/game_session.hpp"
#include "app/lib/options.hpp"
#include "host/core/host.hpp"
#include "host/ui/ui_system.hpp"
#include "progress/scene_names.hpp"
#include "random_player.hpp"
#include "rss_samples.hpp"

namespace {

constexpr double kMiB = 1024.0 * 1024.0;

using game::scenes::levelName;

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli("Every level under random input for a given time, sampling the resident set.");
    double seconds = 0;
    // Drawn even when --seed is given; parsing then overwrites it.
    uint64_t seed = std::random_device{}();
    double maxGrowthMiB = 64;
    std::filesystem::path dataDir;
    cli.add_option("seconds", seconds, "How long to play")->required()->check(CLI::PositiveNumber);
    cli.add_option("--seed", seed, "Seed of the random player (printed, to replay a run)");
    cli.add_option("--max-growth-mib", maxGrowthMiB, "Bound on the resident set's growth")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--data-dir", dataDir, "Where the settings store lives")->required();
    CLI11_PARSE(cli, argc, argv);

    app::Options options;
    options.headless = true;
    options.assets = std::filesystem::path(BALLGAME_SOURCE_DIR) / "assets";
    options.dataDir = dataDir;
    options.scene = levelName(1);
    // The same seed also starts the player and the level order below, so the printed number covers
    // all three.
    options.seed = seed;
    app::GameSession session;
    std::string error;
    if (!session.open(options, /*realAudio=*/false, error)) {
        std::cerr << "soak: " << error << '\n';
        return 2;
    }
    host::Host& game = session.host();
    game.ui().setScreen(options.width, options.height);
    const int levelsFound =
        game::scenes::levelCount([&](const std::string& scene) { return game.hasScene(scene); });
    // Past this point levelsFound is at least 1, which the modulo by it in the loop relies on.
    if (levelsFound == 0) {
        std::cerr << "soak: no scene named \"" << levelName(1) << "\"\n";
        return 2;
    }
    std::cout << "soak: seed " << seed << ", " << seconds << " s" << std::endl;

    // The player has a generator apart from the one for the level order, so the input it draws
    // cannot change which levels come next.
    soak::RandomPlayer player(seed);
    std::mt19937_64 order(seed);
    std::vector<int> levels(static_cast<size_t>(levelsFound));
    std::iota(levels.begin(), levels.end(), 1);
    soak::RssSamples rss;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration<double>(seconds);
    auto nextSample = start;
    long frames = 0, visits = 0;
    while (Clock::now() < end) {
        // Shuffles at the start of each round: with 3 levels that is at visits 0, 3 and 6, so
        // every level comes up once before one repeats within a round.
        if (visits % levelsFound == 0) std::shuffle(levels.begin(), levels.end(), order);
        const std::string level = levelName(levels[static_cast<size_t>(visits % levelsFound)]);
        ++visits;
        // Loads the level outright, wherever the clicks of the last visit ended up.
        if (!game.loadSceneNow(level, error)) {
            std::cerr << "soak: " << level << ": " << error << '\n';
            return 2;
        }
        // Taken from the order generator, so a seed fixes the sequence of levels and lengths; the
        // clock only decides how far the run gets.
        const long length = std::uniform_int_distribution<long>(200, 3000)(order);
        // The deadline is checked per frame too, or a long visit could overrun it by thousands of
        // frames.
        for (long f = 0; f < length && Clock::now() < end; ++f, ++frames) {
            game.frame(player.play(game));
            if (Clock::now() >= nextSample) {
                rss.add(soak::residentBytes());
                // Moves on from the planned time, not from now, so delays do not add up. After a 3
                // s stall the next few frames each take a sample until the schedule has caught up.
                nextSample += std::chrono::seconds(1);
            }
        }
    }
    if (std::string error; !session.finish(error)) {
        std::cerr << "soak: " << error << '\n';
        return 1;
    }

    // Signed, so a set that shrank gives a negative growth and passes. It is 0 with fewer than
    // four samples, so a run shorter than about three seconds cannot fail the bound.
    const double growth = static_cast<double>(rss.growth()) / kMiB;
    std::cout << "soak: " << frames << " frames, " << visits << " level visits, "
              << game.sceneLoads() << " scene loads, " << game.log().lines().size()
              << " log lines; resident set peak " << static_cast<double>(rss.peak()) / kMiB
              << " MiB over " << rss.size() << " samples, growth " << growth << " MiB (bound "
              << maxGrowthMiB << " MiB)" << std::endl;
    // Growth equal to the bound still passes.
    if (growth > maxGrowthMiB) {
        std::cerr << "soak: the resident set grew by " << growth << " MiB once warmed up, past "
                  << maxGrowthMiB << " MiB\n";
        return 1;
    }
    return 0;
}
