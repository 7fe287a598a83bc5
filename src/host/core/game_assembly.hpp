// The one way a game is put together, for the app, tests, benchmarks, fuzz targets and drivers:
// its classes registered and their statics reset, a host over a settings store and a sound device,
// started on its scenes; taken apart in the reverse order, the statics reset once more.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_CORE)
#error "a header of the engine's core layer: no layer below it may include it"
#endif

#include <functional>
#include <memory>
#include <string>

#include "ballgame/engine/script/script_registry.hpp"
#include "ballgame/engine/settings/settings_store.hpp"
#include "host/audio/audio_device.hpp"
#include "host/core/host.hpp"

namespace host {

struct AssemblyConfig {
    // Registers the scripts the scenes may name besides the host's own components: the game's,
    // a test's, or both.
    std::function<void(ScriptRegistry&)> classes;
    // Assets, scene folders, seed and log echo of the host.
    HostConfig host;
    // Borrowed, outliving the game; null for a fresh in-memory store the game owns.
    SettingsStore* settings = nullptr;
    // The sound device; null for the real one when `realAudio` (silent if it cannot open),
    // else a silent one.
    std::unique_ptr<audio::AudioDevice> audio;
    bool realAudio = false;
    // The UI's screen in pixels once started; 0 leaves it to the caller (a window's size).
    int screenWidth = 1280;
    int screenHeight = 720;
};

class AssembledGame {
  public:
    explicit AssembledGame(AssemblyConfig config);
    ~AssembledGame();
    AssembledGame(const AssembledGame&) = delete;
    AssembledGame& operator=(const AssembledGame&) = delete;

    // Reads the scene folders, materials and themes; false with `error` set if it cannot.
    // Between construction and start the host takes what must come first (a trace).
    bool start(std::string& error);

    Host& host() { return *host_; }
    SettingsStore& settings() { return *settings_; }
    audio::AudioDevice& audio() { return *audio_; }
    // The message of a real sound device that could not open (the game then runs silent).
    const std::string& audioFailure() const { return audioFailure_; }

  private:
    ScriptRegistry registry_;
    std::unique_ptr<SettingsStore> ownSettings_;
    SettingsStore* settings_ = nullptr;
    std::unique_ptr<audio::AudioDevice> audio_;
    std::string audioFailure_;
    std::unique_ptr<Host> host_;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
};

}  // namespace host
