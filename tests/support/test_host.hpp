// A host in a test, with the classes the test registers beside the host's own components: the
// real scenes, in-memory settings, silent audio. The engine's tests use it without the game.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ballgame/engine/script/script_registry.hpp"
#include "ballgame/engine/settings/settings_store.hpp"
#include "host/audio/audio_device.hpp"
#include "host/core/game_assembly.hpp"
#include "host/core/host.hpp"
#include "host/core/input_router.hpp"
#include "host/ui/ui_system.hpp"

namespace testing_support {

inline std::filesystem::path sourceDir() {
    return BALLGAME_SOURCE_DIR;
}

class TestHost {
  public:
    // `settings` may be shared between hosts to show what survives a restart; `classes` registers
    // the scripts the test's scenes name; `audio` replaces the silent sound device;
    // `moreScenes` are scene folders read besides assets/scenes and tests/scenes.
    explicit TestHost(std::shared_ptr<host::SettingsStore> settings = nullptr,
                      const std::function<void(host::ScriptRegistry&)>& classes = {},
                      std::unique_ptr<host::audio::AudioDevice> audio = nullptr,
                      const std::vector<std::filesystem::path>& moreScenes = {})
        : settings_(
              settings ? std::move(settings)
                       : std::shared_ptr<host::SettingsStore>(host::SettingsStore::openInMemory())),
          game_(config(settings_.get(), classes, std::move(audio), moreScenes)) {
        std::string error;
        if (!game_.start(error)) ADD_FAILURE() << error;
        host_ = &game_.host();
    }

    host::Host& host() { return *host_; }
    host::Host* operator->() { return host_; }
    host::SettingsStore& settings() { return *settings_; }
    std::shared_ptr<host::SettingsStore> sharedSettings() { return settings_; }
    host::audio::AudioDevice& audio() { return game_.audio(); }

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
    static host::AssemblyConfig config(host::SettingsStore* settings,
                                       const std::function<void(host::ScriptRegistry&)>& classes,
                                       std::unique_ptr<host::audio::AudioDevice> audio,
                                       const std::vector<std::filesystem::path>& moreScenes) {
        host::AssemblyConfig c;
        c.classes = classes;
        c.host.assets = sourceDir() / "assets";
        c.host.extraScenes = {sourceDir() / "tests" / "scenes"};
        c.host.extraScenes.insert(c.host.extraScenes.end(), moreScenes.begin(), moreScenes.end());
        c.host.echoLog = false;
        c.settings = settings;
        c.audio = std::move(audio);
        return c;
    }

    std::shared_ptr<host::SettingsStore> settings_;
    host::AssembledGame game_;
    host::Host* host_ = nullptr;
};

}  // namespace testing_support
