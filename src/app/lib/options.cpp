/*
 * Reads the command line into Options and decides whether the run may start. parseOptions()
 * returns nothing when it may, and otherwise the exit code to end with. CLI11 runs the validators
 * made here on an option's text before converting it, so bad numbers are refused with the range in
 * the message. Rules that span several options, and the check of the output files, come after the
 * parse because they need the finished values. The assets folder is looked for last, and only when
 * none was named.
 */
#include "app/lib/options.hpp"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <limits>

#include "app/lib/nearest_names.hpp"
#include "host/base/decimal_text.hpp"
#include "host/platform/replaced_file.hpp"
#include "host/render/render_scale.hpp"

namespace app {

namespace {
// "--scnee: no such option; did you mean --scene?" for the first word that looks like an option.
std::optional<std::string> unknownOption(const CLI::App& cli) {
    // CLI11 keeps long names without their dashes; they are put back so that both sides of the
    // comparison have the same form.
    std::vector<std::string> known;
    for (const CLI::Option* opt : cli.get_options())
        for (const std::string& name : opt->get_lnames()) known.push_back("--" + name);
    for (const std::string& word : cli.remaining()) {
        if (word.size() < 2 || word[0] != '-') continue;
        // Only the part before '=' is compared: "--scnee=Menu" is looked up as "--scnee". Without
        // a '=' find gives npos and substr keeps the whole word.
        const std::string typed = word.substr(0, word.find('='));
        std::string message = typed + ": no such option";
        if (const auto near = nearestNames(typed, known, 1); !near.empty())
            message += "; did you mean " + near.front() + "?";
        return message + " (see --help)";
    }
    return std::nullopt;
}

// Decimal digits only, checked before CLI11 converts the text: its conversion would clamp a
// number past the type's range without a word, and read "0x10" as sixteen.
template <typename T>
CLI::Validator wholeNumber(T lo, T hi) {
    const std::string range = std::to_string(lo) + " to " + std::to_string(hi);
    // CLI11 takes an empty string from a validator as acceptance and any other as the error
    // message. The bounds are captured by value because the validator is used after this function
    // has returned.
    return CLI::Validator(
        [lo, hi, range](std::string& text) -> std::string {
            T value{};
            const char* end = text.data() + text.size();
            // from_chars alone would take "-5" for a signed T and stop quietly at the "x" of
            // "12x"; the digit test turns both away, and `ec` catches a number too large for T.
            const bool digits =
                !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
            const auto [at, ec] = std::from_chars(text.data(), end, value);
            if (!digits || ec != std::errc() || at != end || value < lo || value > hi)
                return "'" + text + "' is not a whole number from " + range;
            return "";
        },
        "INT in [" + range + "]");
}

// A range check alone lets NaN through: it compares false with everything.
CLI::Validator finiteNumber(double lo, double hi) {
    const std::string range = CLI::detail::to_string(lo) + " to " + CLI::detail::to_string(hi);
    return CLI::Validator(
        [lo, hi, range](std::string& text) -> std::string {
            double value = 0;
            const char* end = text.data() + text.size();
            const auto [at, ec] = host::readDecimal(text.data(), end, value);
            // `at != end` refuses trailing text, so "60fps" does not pass as 60.
            if (text.empty() || ec != std::errc() || at != end || !std::isfinite(value) ||
                value < lo || value > hi)
                return "'" + text + "' is not a number from " + range;
            return "";
        },
        "NUMBER in [" + range + "]");
}

// Files the game writes: a target that is not a regular file is refused before the run.
std::optional<std::string> unwritableOutput(const Options& o) {
    const std::pair<const char*, const std::filesystem::path*> outputs[] = {
        {"--trace", &o.trace}, {"--record", &o.record}, {"--screenshot", &o.screenshot}};
    for (const auto& [flag, file] : outputs) {
        if (file->empty()) continue;
        // refusal() answers with a reason, empty when there is none; the first refused file in
        // table order is the one named.
        if (const std::string why = host::platform::ReplacedFile::refusal(*file); !why.empty())
            return std::string(flag) + " " + file->string() + ": cannot be written: " + why;
    }
    return std::nullopt;
}
}  // namespace

// The options are bound to the fields of `o`, so a field keeps the default it came with unless its
// option is given, and capture_default_str() shows that default in the help. When an exit code is
// returned, `o` may be partly filled. Code 2 stands for options that do not go together or an
// empty folder name, 1 for an output file that is refused; parse errors use CLI11's own codes.
std::optional<int> parseOptions(int argc, char** argv, Options& o) {
    CLI::App cli{"A 3D ball game: roll, jump, collect coins and gems, reach the goal in time."};
    cli.add_flag("--headless", o.headless, "Run without window, GPU or sound (tests, replays)");
    cli.add_option("--scene", o.scene, "Scene to start in")->capture_default_str();
    cli.add_option("--frames", o.frames, "Stop after this many frames")
        ->check(wholeNumber<int64_t>(1, std::numeric_limits<int64_t>::max()));
    cli.add_option("--fps", o.fps, "Frames per second of a headless run (the frame step)")
        ->check(finiteNumber(1.0, 10000.0))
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
    cli.add_option("--seed", o.seed, "Seed of the random numbers")
        ->check(wholeNumber<uint64_t>(0, std::numeric_limits<uint64_t>::max()))
        ->capture_default_str();
    cli.add_option("--width", o.width, "Window width")->check(CLI::Range(64, 16384));
    cli.add_option("--height", o.height, "Window height")->check(CLI::Range(64, 16384));
    cli.add_option("--gl", o.gl, "OpenGL to use: core (3.3), es (ES 3.0), or auto (core, else es)")
        ->check(CLI::IsMember({"core", "es", "auto"}))
        ->capture_default_str();
    cli.add_option("--render-scale", o.renderScale,
                   "Draw the 3D scene at this fraction of the window's pixels (0.25 to 1; the "
                   "HUD stays sharp); kept in the settings otherwise")
        ->check(CLI::Validator(
            [](const std::string& text) -> std::string {
                return host::render::parseRenderScale(text)
                           ? std::string()
                           : "not a number from 0.25 to 1: " + text;
            },
            "0.25..1"));
    cli.add_option("--max-pixel-ratio", o.maxPixelRatio,
                   "In a browser: canvas pixels per CSS pixel at most (devicePixelRatio is capped)")
        ->check(finiteNumber(0.5, 4.0))
        ->capture_default_str();
    // The desktop GL window is made and thrown away before ES is tried, as where only ES exists.
    cli.add_flag("--discard-desktop-gl", o.discardDesktopGl)->group("");
    // ExtrasError is a kind of ParseError, so its handler has to come first or it would never be
    // reached.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ExtrasError& e) {
        if (const auto typo = unknownOption(cli)) {
            std::fprintf(stderr, "%s\n", typo->c_str());
            return e.get_exit_code();
        }
        // Reached when no leftover word looks like an option, such as a stray file name; CLI11
        // then prints its own message.
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        // --help arrives here too: CLI11 throws for it, and exit() prints the help and returns 0.
        return cli.exit(e);
    }
    if (!o.screenshot.empty() && o.headless) {
        std::fprintf(stderr, "--screenshot renders, so it cannot go with --headless\n");
        return 2;
    }
    if (!o.record.empty() && o.headless) {
        std::fprintf(stderr,
                     "--record writes the input of a game played in the window, so it cannot "
                     "go with --headless\n");
        return 2;
    }
    // `frames` is an optional, so a missing --frames can be told from any number given.
    if (!o.screenshot.empty() && !o.frames) {
        std::fprintf(stderr, "--screenshot needs --frames N: the picture is of frame N\n");
        return 2;
    }
    // An empty name would quietly mean the player's own data folder.
    if (cli.count("--data-dir") > 0 && o.dataDir.empty()) {
        // count() tells an empty name that was given from an option left out, since dataDir is
        // empty in both cases.
        std::fprintf(stderr, "--data-dir: the folder name is empty\n");
        return 2;
    }
    if (const auto why = unwritableOutput(o)) {
        std::fprintf(stderr, "%s\n", why->c_str());
        return 1;
    }
    if (o.assets.empty()) o.assets = defaultAssets(argv[0]);
    return std::nullopt;
}

// Walks up from the program's folder to the first one that holds assets/scenes; asking for the
// inner folder passes over an unrelated "assets". From /work/ballgame/build/debug/ballgame it
// tries build/debug, then build, then finds /work/ballgame/assets. The root itself is not tried:
// its parent is the root again, so the walk would not end without that test.
std::filesystem::path defaultAssets(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // On an error the path comes back empty, so the loop does not run and the fallback is used.
    fs::path exe = fs::weakly_canonical(fs::path(argv0), ec);
    // build/<flavour>/ballgame -> <repo>/assets; an installed game keeps assets beside itself.
    for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
         dir = dir.parent_path())
        if (fs::is_directory(dir / "assets" / "scenes", ec)) return dir / "assets";
    // A relative path, so it is resolved against the working directory.
    return "assets";
}

}  // namespace app
