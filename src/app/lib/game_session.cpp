/*
 * Brings up one run of the game step by step and winds it down again. open() settles on the data
 * folder, locks it, opens the settings store, assembles the game around that store, attaches the
 * trace, starts the game and loads the first scene; a step that fails leaves its message in
 * `error` and ends the sequence. The caller then runs frames through host(), asks writing()
 * whether the trace still takes output, and closes with finish(). host() and finish() dereference
 * what open() builds, so they need an open() that succeeded.
 */
#include "app/lib/game_session.hpp"

#include <iostream>

#include "app/lib/nearest_names.hpp"
#include "ballgame/engine/settings/settings_store.hpp"
#include "game/register_game.hpp"
#include "host/core/game_assembly.hpp"
#include "host/core/host.hpp"
#include "host/core/traced_host.hpp"
#include "host/platform/data_dir.hpp"
#include "host/settings/settings_folder.hpp"
#include "host/trace/trace.hpp"

namespace app {

// Defined here because destroying the unique_ptr members needs the complete host types, which the
// header only declares.
GameSession::GameSession() = default;
GameSession::~GameSession() = default;

host::Host& GameSession::host() {
    return game_->host();
}

bool GameSession::open(const Options& o, bool realAudio, std::string& error) {
    std::filesystem::path dataDir =
        o.dataDir.empty() ? host::platform::defaultDataDir() : o.dataDir;
    if (dataDir.empty()) {
        error = "no data folder: give one with --data-dir";
        return false;
    }
    std::string why;
    // The folder is made and checked before its lock is taken, and locked before the store opens.
    if (!host::SettingsFolder::prepare(dataDir, why).empty() &&
        !folderLock_.acquire(dataDir, why)) {
        error = "--data-dir " + dataDir.string() + " " + why;
        return false;
    }
    settings_ = host::SettingsStore::open(dataDir, why);
    if (!settings_) {
        error = "--data-dir " + dataDir.string() + " cannot hold the saved data: " + why;
        return false;
    }
    dataDir_ = dataDir;
    host::AssemblyConfig config;
    config.classes = game::registerAll;
    config.host.assets = o.assets;
    config.host.extraScenes = o.scenes;
    config.host.seed = o.seed;
    // The game gets a plain pointer. settings_ is declared before game_, so on destruction the
    // game goes first and the store outlives it.
    config.settings = settings_.get();
    config.realAudio = realAudio;
    // The window sets the screen to its own size; a headless run keeps the host's default.
    config.screenWidth = config.screenHeight = 0;
    game_ = std::make_unique<host::AssembledGame>(std::move(config));
    if (realAudio && !game_->audioFailure().empty())
        std::cerr << "no sound: " << game_->audioFailure() << " (the game goes on silent)\n";
    host::Host& h = game_->host();
    if (!o.trace.empty()) {
        tracePath_ = o.trace;
        trace_ = std::make_unique<host::Trace>(o.trace);
        if (!trace_->ok()) {
            error = "--trace " + o.trace.string() + ": cannot be written: " + trace_->failure();
            return false;
        }
        h.setTrace(trace_.get());
    }
    if (!game_->start(error)) return false;
    // Names can be checked only on a built host. A broken file that may hold the scene is reported
    // ahead of any spelling suggestion.
    if (!h.hasScene(o.scene)) {
        error = "--scene: no scene named \"" + o.scene + "\"";
        if (const std::string why = h.brokenSceneFile(o.scene); !why.empty())
            error += "; the broken file that may hold it: " + why;
        else if (const auto near = nearestNames(o.scene, h.sceneNames()); !near.empty())
            error += "; did you mean " + listOfNames(near) + "?";
        return false;
    }
    return h.loadSceneNow(o.scene, error);
}

bool GameSession::writing(std::string& error) const {
    if (!trace_ || trace_->ok()) return true;
    error = "--trace " + tracePath_.string() + ": cannot be written: " + trace_->failure();
    return false;
}

bool GameSession::finish(std::string& error) {
    // The last chance for writes the store refused so far; what still fails is named.
    if (settings_->hasPending() && !settings_->flush()) {
        std::string keys;
        for (const std::string& key : settings_->pendingKeys())
            keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
        game_->host().log().error("settings: not saved before exit: " + keys + " (" +
                                  settings_->lastError() + ")");
    }
    // The snapshot is itself a write that can fail, so writing() is asked after it. Unsaved
    // settings are logged but do not change the result.
    if (trace_ && trace_->ok()) trace_->snapshot(host::TracedHost(game_->host()));
    return writing(error);
}

}  // namespace app
