// Turns a level's route (tests/replays/levelNN.route) into its replay (levelNN.txt) by playing
// the real game headless and steering the ball frame by frame, as a good player would: straight
// at full stick for each waypoint, jumps pressed where the route says. The replay is the input
// that run produced, so playing it back reaches the same frames.
//
// Route lines (# starts a comment; comments before the first step head the replay):
//   scene NAME     the scene to play, first
//   to X Z [R]     steer straight for (X, Z) until the ball is within R (0.3) of it, or passes
//                  within a metre
//   jump [HOLD]    press the jump button now and let go HOLD frames later (40)
//   land           until the ball stands on something again, steer for the next point
//   wait FRAMES    stick centred for FRAMES frames (riding a platform)
// After the last step the ball must be in the goal, with every coin of the level. The format and
// the commands are in docs/input.md.
//
//   build/release/make_replay tests/replays/level05.route tests/replays/level05.txt
//   build/release/make_replay ROUTE OUT ASSETS SCENES   (SCENES: a folder of extra scene files)
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/lib/game_session.hpp"
#include "app/lib/input_script.hpp"
#include "ballgame/engine/base/services.hpp"
#include "ballgame/engine/components/physics_body.hpp"
#include "ballgame/engine/scene/entity.hpp"
#include "collect/coins_manager.hpp"
#include "collect/coins_pickup.hpp"
#include "host/base/decimal_text.hpp"
#include "host/core/host.hpp"
#include "host/core/input_router.hpp"
#include "host/ui/ui_system.hpp"
#include "progress/next_level.hpp"

namespace {

constexpr int kFps = 60;
constexpr int64_t kCountdownFrames = 99 * kFps;

struct Step {
    enum class Kind { To, Jump, Land, Wait } kind = Kind::To;
    float x = 0, z = 0, radius = 0.3f;
    int frames = 0;
    int line = 0;
};

struct Route {
    std::string scene;
    std::string header;  // the comments before the first step
    std::vector<Step> steps;
};

bool toNumber(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [at, ec] = host::readDecimal(text.data(), end, out);
    return ec == std::errc() && at == end;
}

bool toNumber(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && at == end && out > 0;
}

bool parseRoute(const std::string& file, Route& route, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file + ": cannot be read";
        return false;
    }
    std::string text;
    for (int n = 1; std::getline(in, text); ++n) {
        const auto hash = text.find('#');
        if (hash != std::string::npos && route.steps.empty())
            route.header += text.substr(hash) + "\n";
        std::istringstream line(text.substr(0, hash));
        std::vector<std::string> words;
        for (std::string w; line >> w;) words.push_back(w);
        if (words.empty()) continue;
        const std::string& verb = words[0];
        const size_t args = words.size() - 1;
        Step s;
        s.line = n;
        bool ok = false;
        if (verb == "scene") {
            route.scene.clear();
            for (size_t w = 1; w < words.size(); ++w) route.scene += (w > 1 ? " " : "") + words[w];
            continue;
        } else if (verb == "to") {
            ok = (args == 2 || args == 3) && toNumber(words[1], s.x) && toNumber(words[2], s.z) &&
                 (args == 2 || (toNumber(words[3], s.radius) && s.radius > 0));
        } else if (verb == "jump") {
            s.kind = Step::Kind::Jump;
            s.frames = 40;
            ok = args == 0 || (args == 1 && toNumber(words[1], s.frames));
        } else if (verb == "land") {
            s.kind = Step::Kind::Land;
            ok = args == 0;
        } else if (verb == "wait") {
            s.kind = Step::Kind::Wait;
            ok = args == 1 && toNumber(words[1], s.frames);
        } else {
            error = file + ":" + std::to_string(n) + ": unknown step '" + verb + "'";
            return false;
        }
        if (!ok) {
            error = file + ":" + std::to_string(n) + ": bad arguments for '" + verb + "'";
            return false;
        }
        route.steps.push_back(s);
    }
    if (route.scene.empty()) error = file + ": no 'scene' line";
    return error.empty();
}

std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(v));
    return std::string(buf) == "-0.000" ? "0.000" : buf;
}

// Plays the route; the replay's lines go to `out`. False with a message on any failure.
bool play(const Route& route, const std::string& assets, const std::string& scenes,
          const std::filesystem::path& dataDir, std::string& out, std::string& error) {
    app::Options options;
    options.headless = true;
    options.scene = route.scene;
    options.assets = assets;
    if (!scenes.empty()) options.scenes.push_back(scenes);
    options.dataDir = dataDir;
    app::GameSession session;
    if (!session.open(options, /*realAudio=*/false, error)) return false;
    host::Host& host = session.host();
    host.ui().setScreen(options.width, options.height);

    int64_t goalFrame = -1, fallFrame = -1;
    int64_t frame = 0;
    host.log().listener = [&](std::string_view line, bool) {
        if (line == "Felicitari" && goalFrame < 0) goalFrame = frame;
        if (line == "vibrez" && fallFrame < 0) fallFrame = frame;
    };

    size_t next = 0;
    float axisX = 0, axisZ = 0;
    int64_t waitUntil = -1, releaseAt = -1, endedAt = -1;
    int steady = 0;  // frames in a row without vertical motion
    for (; frame < kCountdownFrames; ++frame) {
        host::Entity* ball = host.findBySceneId("ball");
        if (!ball) {
            error = route.scene + " has no entity 'ball'";
            return false;
        }
        const host::Vec3 p = ball->position();
        const auto* body = ball->getComponent<host::PhysicsBody>();
        steady = body && std::abs(body->velocity().y) < 0.4f ? steady + 1 : 0;
        std::string lines;
        auto emit = [&](const std::string& what) {
            lines += std::to_string(frame) + " " + what + "\n";
        };
        auto steer = [&](float x, float z) {
            if (x == axisX && z == axisZ) return;
            axisX = x;
            axisZ = z;
            emit(x == 0 && z == 0 ? "axis 0 0" : "axis " + number(x) + " " + number(z));
        };
        // Full stick straight at the point; near it the heading swings, so it is kept from
        // a metre out, and small drifts are only corrected past about a degree.
        auto aim = [&](const Step& s) {
            const float dx = s.x - p.x, dz = s.z - p.z;
            const float d = std::hypot(dx, dz);
            if (d < 1e-3f || (d < 1 && (axisX != 0 || axisZ != 0))) return;
            const float x = std::round(dx / d * 1000) / 1000, z = std::round(dz / d * 1000) / 1000;
            if (std::hypot(x - axisX, z - axisZ) > 0.02f) steer(x, z);
        };
        if (releaseAt == frame) emit("release JumpButton");
        if (goalFrame >= 0) {
            steer(0, 0);
            if (releaseAt > frame) emit("release JumpButton");
            out += lines;
            break;
        }
        while (next < route.steps.size()) {
            const Step& s = route.steps[next];
            if (s.kind == Step::Kind::Jump) {
                if (releaseAt > frame) {
                    error = "line " + std::to_string(s.line) + ": jump while the button is held";
                    return false;
                }
                emit("press JumpButton");
                releaseAt = frame + s.frames;
                ++next;
            } else if (s.kind == Step::Kind::Land) {
                if (frame > releaseAt && steady >= 2) {
                    ++next;
                    continue;
                }
                // In the air, keep heading for the point after the landing.
                for (size_t k = next + 1; k < route.steps.size(); ++k)
                    if (route.steps[k].kind == Step::Kind::To) {
                        aim(route.steps[k]);
                        break;
                    }
                break;
            } else if (s.kind == Step::Kind::Wait) {
                if (waitUntil < 0) waitUntil = frame + s.frames;
                if (frame < waitUntil) {
                    steer(0, 0);
                    break;
                }
                waitUntil = -1;
                ++next;
            } else {
                // Reached, or passed within a metre of it.
                const float dx = s.x - p.x, dz = s.z - p.z, d = std::hypot(dx, dz);
                if (d < s.radius || (d < 1 && dx * axisX + dz * axisZ < 0)) {
                    ++next;
                    continue;
                }
                aim(s);
                break;
            }
        }
        if (next == route.steps.size() && waitUntil < 0 && releaseAt <= frame && endedAt < 0)
            endedAt = frame;
        // The goal's volume may report the entry a few frames after the last waypoint.
        if (endedAt >= 0 && frame > endedAt + 30) {
            error = "the route ends at (" + number(p.x) + ", " + number(p.z) +
                    ") and the goal was not reached";
            return false;
        }
        app::InputScript input;
        if (!input.parse(lines, "generated", error)) return false;
        if (auto it = input.events.find(frame); it != input.events.end())
            for (const auto& e : it->second) host.input().queue(e);
        out += lines;
        host.frame(1.0f / kFps);
        if (fallFrame >= 0) {
            const Step& s = route.steps[std::min(next, route.steps.size() - 1)];
            error = "frame " + std::to_string(fallFrame) + ": fell into a hazard near (" +
                    number(p.x) + ", " + number(p.y) + ", " + number(p.z) + "), heading for line " +
                    std::to_string(s.line);
            return false;
        }
    }
    if (goalFrame < 0) {
        error = "the countdown ran out before the goal";
        return false;
    }
    const host::Entity* hud = host.findBySceneId("hud");
    const auto* progress = hud ? hud->getComponent<game::NextLevel>() : nullptr;
    if (progress && game::CoinsManager::Coins != progress->Coins_To_Unlocked) {
        error = "the goal with " + std::to_string(game::CoinsManager::Coins) + " of " +
                std::to_string(progress->Coins_To_Unlocked) + " coins; left:";
        std::vector<const host::Entity*> stack(host.roots().begin(), host.roots().end());
        while (!stack.empty()) {
            const host::Entity* e = stack.back();
            stack.pop_back();
            if (e->alive() && e->getComponent<game::CoinsPickUp>()) error += " " + e->sceneId();
            for (const host::Entity* c : e->children()) stack.push_back(c);
        }
        return false;
    }
    std::printf("%s: goal at frame %lld (%.2f s, %.1f%% of the countdown), coins %d\n",
                route.scene.c_str(), static_cast<long long>(goalFrame),
                static_cast<double>(goalFrame) / kFps,
                100.0 * static_cast<double>(goalFrame) / static_cast<double>(kCountdownFrames),
                game::CoinsManager::Coins);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 5) {
        std::cerr << "usage: make_replay ROUTE OUT [ASSETS [SCENES]]\n";
        return 2;
    }
    Route route;
    std::string error;
    if (!parseRoute(argv[1], route, error)) {
        std::cerr << error << '\n';
        return 2;
    }
    std::string replay = route.header + "# Made by tools/make_replay from " +
                         std::filesystem::path(argv[1]).filename().string() +
                         "; edit the route, not this file.\n";
    const std::string assets = argc >= 4 ? argv[3] : BALLGAME_SOURCE_DIR "/assets";
    const std::string scenes = argc == 5 ? argv[4] : "";
    // A settings store of its own: progress saved elsewhere must not change the run.
    const auto dataDir =
        std::filesystem::temp_directory_path() / ("make_replay-" + std::to_string(getpid()));
    std::filesystem::create_directories(dataDir);
    const bool ok = play(route, assets, scenes, dataDir, replay, error);
    std::filesystem::remove_all(dataDir);
    if (!ok) {
        std::cerr << argv[1] << ": " << error << '\n';
        return 1;
    }
    std::ofstream(argv[2]) << replay;
    return 0;
}
