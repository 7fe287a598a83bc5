// A whole game in a test: real host, registry and scenes, in-memory settings, silent audio.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/register_game.hpp"
#include "host/audio/audio_device.hpp"
#include "host/core/host.hpp"
#include "host/core/input_router.hpp"
#include "ballgame/engine/script/script_registry.hpp"
#include "ballgame/engine/settings/settings_store.hpp"
#include "host/ui/ui_system.hpp"

namespace testing_support {

inline std::filesystem::path sourceDir() {
    return BALLGAME_SOURCE_DIR;
}

class TestGame {
  public:
    // `settings` may be shared between games to show what survives a restart; `extra` registers
    // test-only classes beside the game's; `audio` replaces the silent sound device;
    // `moreScenes` are scene folders read besides assets/scenes and tests/scenes.
    explicit TestGame(std::shared_ptr<host::SettingsStore> settings = nullptr,
                      const std::function<void(host::ScriptRegistry&)>& extra = {},
                      std::unique_ptr<host::audio::AudioDevice> audio = nullptr,
                      const std::vector<std::filesystem::path>& moreScenes = {})
        : settings_(
              settings ? std::move(settings)
                       : std::shared_ptr<host::SettingsStore>(host::SettingsStore::openInMemory())),
          audio_(audio ? std::move(audio) : host::audio::makeSilentAudio()) {
        game::registerAll(registry_);
        if (extra) extra(registry_);
        registry_.resetStatics();
        host::HostConfig config;
        config.assets = sourceDir() / "assets";
        config.extraScenes = {sourceDir() / "tests" / "scenes"};
        config.extraScenes.insert(config.extraScenes.end(), moreScenes.begin(), moreScenes.end());
        config.echoLog = false;
        host_ = std::make_unique<host::Host>(config, registry_, *settings_, *audio_);
        std::string error;
        if (!host_->init(error)) ADD_FAILURE() << error;
        host_->ui().setScreen(1280, 720);
    }
    ~TestGame() {
        host_.reset();
        registry_.resetStatics();
    }

    host::Host& host() { return *host_; }
    host::Host* operator->() { return host_.get(); }
    host::SettingsStore& settings() { return *settings_; }
    std::shared_ptr<host::SettingsStore> sharedSettings() { return settings_; }
    host::audio::AudioDevice& audio() { return *audio_; }

    // Loads a scene at once; fails the test with the loader's message if it cannot.
    bool load(const std::string& scene) {
        std::string error;
        const bool ok = host_->loadSceneNow(scene, error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) host_->frame(dt);
    }
    void input(const host::InputEvent& e) { host_->input().queue(e); }
    void press(const std::string& element) {
        input({host::InputEvent::Type::Press, 0, {}, element});
    }
    void release(const std::string& element) {
        input({host::InputEvent::Type::Release, 0, {}, element});
    }
    void click(const std::string& element) {
        input({host::InputEvent::Type::Click, 0, {}, element});
    }
    void axis(float x, float y) {
        host::InputEvent e;
        e.type = host::InputEvent::Type::Axis;
        e.x = x;
        e.y = y;
        input(e);
    }
    host::Entity& entity(const std::string& sceneId) {
        host::Entity* e = host_->findBySceneId(sceneId);
        if (!e) throw std::runtime_error("no entity with id " + sceneId);
        return *e;
    }
    template <class T>
    T& script(const std::string& sceneId) {
        T* t = entity(sceneId).getComponent<T>();
        if (!t) throw std::runtime_error("entity " + sceneId + " lacks the asked script");
        return *t;
    }

  private:
    host::ScriptRegistry registry_;
    std::shared_ptr<host::SettingsStore> settings_;
    std::unique_ptr<host::audio::AudioDevice> audio_;
    std::unique_ptr<host::Host> host_;
};

}  // namespace testing_support
