#include "app/lib/game_session.hpp"

#include <iostream>

#include "app/lib/nearest_names.hpp"
#include "game/register_game.hpp"
#include "host/audio/audio_device.hpp"
#include "host/core/host.hpp"
#include "host/platform/data_dir.hpp"
#include "host/settings/settings_folder.hpp"
#include "host/settings/settings_store.hpp"
#include "host/trace/trace.hpp"

namespace app {

GameSession::GameSession() {
    game::registerAll(registry_);
}

GameSession::~GameSession() {
    host_.reset();
    // Process-wide statics go back to their start values for the next session in this process.
    registry_.resetStatics();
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
    if (realAudio) {
        std::string message;
        audio_ = host::audio::openSdlAudio(message);
        if (!audio_) std::cerr << "no sound: " << message << " (the game goes on silent)\n";
    }
    if (!audio_) audio_ = host::audio::makeSilentAudio();

    host::HostConfig config;
    config.assets = o.assets;
    config.extraScenes = o.scenes;
    config.seed = o.seed;
    host_ = std::make_unique<host::Host>(config, registry_, *settings_, *audio_);
    if (!o.trace.empty()) {
        tracePath_ = o.trace;
        trace_ = std::make_unique<host::Trace>(o.trace);
        if (!trace_->ok()) {
            error = "--trace " + o.trace.string() + ": cannot be written: " + trace_->failure();
            return false;
        }
        host_->setTrace(trace_.get());
    }
    if (!host_->init(error)) return false;
    if (!host_->hasScene(o.scene)) {
        error = "--scene: no scene named \"" + o.scene + "\"";
        if (const std::string why = host_->brokenSceneFile(o.scene); !why.empty())
            error += "; the broken file that may hold it: " + why;
        else if (const auto near = nearestNames(o.scene, host_->sceneNames()); !near.empty())
            error += "; did you mean " + listOfNames(near) + "?";
        return false;
    }
    return host_->loadSceneNow(o.scene, error);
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
        host_->log().error("settings: not saved before exit: " + keys + " (" +
                           settings_->lastError() + ")");
    }
    if (trace_ && trace_->ok()) trace_->snapshot(*host_);
    return writing(error);
}

}  // namespace app
