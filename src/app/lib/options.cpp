#include "app/lib/options.hpp"

#include <CLI/CLI.hpp>

#include "app/lib/nearest_names.hpp"

namespace app {

namespace {
// "--scnee: no such option; did you mean --scene?" for the first word that looks like an option.
std::optional<std::string> unknownOption(const CLI::App& cli) {
    std::vector<std::string> known;
    for (const CLI::Option* opt : cli.get_options())
        for (const std::string& name : opt->get_lnames()) known.push_back("--" + name);
    for (const std::string& word : cli.remaining()) {
        if (word.size() < 2 || word[0] != '-') continue;
        const std::string typed = word.substr(0, word.find('='));
        std::string message = typed + ": no such option";
        if (const auto near = nearestNames(typed, known, 1); !near.empty())
            message += "; did you mean " + near.front() + "?";
        return message + " (see --help)";
    }
    return std::nullopt;
}
}  // namespace

std::optional<int> parseOptions(int argc, char** argv, Options& o) {
    CLI::App cli{"A 3D ball game: roll, jump, collect coins and gems, reach the goal in time."};
    cli.add_flag("--headless", o.headless, "Run without window, GPU or sound (tests, replays)");
    cli.add_option("--scene", o.scene, "Scene to start in")->capture_default_str();
    cli.add_option("--frames", o.frames, "Stop after this many frames")->check(CLI::PositiveNumber);
    cli.add_option("--fps", o.fps, "Frames per second of a headless run (the frame step)")
        ->check(CLI::Range(1.0, 10000.0))
        ->capture_default_str();
    cli.add_option("--input", o.input, "Scripted input file (see docs/input.md)")
        ->check(CLI::ExistingFile);
    cli.add_option("--record", o.record, "Write the input of a windowed game to this file");
    cli.add_option("--data-dir", o.dataDir,
                   "Where the settings store lives (default: the user's data folder)");
    cli.add_option("--assets", o.assets, "The assets folder")->check(CLI::ExistingDirectory);
    cli.add_option("--scenes", o.scenes, "More folders of scene files")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--trace", o.trace, "Write a JSON Lines trace of the run (see docs/trace.md)");
    cli.add_option("--screenshot", o.screenshot, "Render, and write the last frame as PNG");
    cli.add_option("--seed", o.seed, "Seed of the random numbers")->capture_default_str();
    cli.add_option("--width", o.width, "Window width")->check(CLI::Range(64, 16384));
    cli.add_option("--height", o.height, "Window height")->check(CLI::Range(64, 16384));
    cli.add_option("--gl", o.gl, "OpenGL to use: core (3.3), es (ES 3.0), or auto (core, else es)")
        ->check(CLI::IsMember({"core", "es", "auto"}))
        ->capture_default_str();
    cli.add_option("--max-pixel-ratio", o.maxPixelRatio,
                   "In a browser: canvas pixels per CSS pixel at most (devicePixelRatio is capped)")
        ->check(CLI::Range(0.5, 4.0))
        ->capture_default_str();
    // The desktop GL window is made and thrown away before ES is tried, as where only ES exists.
    cli.add_flag("--discard-desktop-gl", o.discardDesktopGl)->group("");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ExtrasError& e) {
        if (const auto typo = unknownOption(cli)) {
            std::fprintf(stderr, "%s\n", typo->c_str());
            return e.get_exit_code();
        }
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    if (!o.screenshot.empty() && o.headless) {
        std::fprintf(stderr, "--screenshot renders, so it cannot go with --headless\n");
        return 2;
    }
    if (!o.screenshot.empty() && !o.frames) {
        std::fprintf(stderr, "--screenshot needs --frames N: the picture is of frame N\n");
        return 2;
    }
    // An empty name would quietly mean the player's own data folder.
    if (cli.count("--data-dir") > 0 && o.dataDir.empty()) {
        std::fprintf(stderr, "--data-dir: the folder name is empty\n");
        return 2;
    }
    if (o.assets.empty()) o.assets = defaultAssets(argv[0]);
    return std::nullopt;
}

std::filesystem::path defaultAssets(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path exe = fs::weakly_canonical(fs::path(argv0), ec);
    // build/<flavour>/ballgame -> <repo>/assets; an installed game keeps assets beside itself.
    for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
         dir = dir.parent_path())
        if (fs::is_directory(dir / "assets" / "scenes", ec)) return dir / "assets";
    return "assets";
}

}  // namespace app
