/*
 * Builds the registry, settings, sound and Host in the order they depend on each other. The Host
 * is made last, as it is handed references to the rest, and goes first on destruction.
 */
#include "host/core/game_assembly.hpp"

#include "ballgame/engine/components/register_host.hpp"
#include "host/ui/ui_system.hpp"

namespace host {

AssembledGame::AssembledGame(AssemblyConfig config)
    : ownSettings_(config.settings ? nullptr : SettingsStore::openInMemory()),
      settings_(config.settings ? config.settings : ownSettings_.get()),
      audio_(std::move(config.audio)),
      screenWidth_(config.screenWidth),
      screenHeight_(config.screenHeight) {
    // A device from the config wins; if the real one fails to open, the silent one below steps in
    // and audioFailure_ keeps the reason.
    if (!audio_ && config.realAudio) audio_ = audio::openSdlAudio(audioFailure_);
    if (!audio_) audio_ = audio::makeSilentAudio();
    registerHostComponents(registry_);
    if (config.classes) config.classes(registry_);
    // Statics left by an earlier game in this process start over before this one's scripts run.
    registry_.resetStatics();
    host_ = std::make_unique<Host>(std::move(config.host), registry_, *settings_, *audio_);
}

AssembledGame::~AssembledGame() {
    host_.reset();
    registry_.resetStatics();
}

bool AssembledGame::start(std::string& error) {
    if (!host_->init(error)) return false;
    if (screenWidth_ > 0 && screenHeight_ > 0) host_->ui().setScreen(screenWidth_, screenHeight_);
    return true;
}

}  // namespace host
