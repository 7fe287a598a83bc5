// A host with the whole game registered plus recording test scripts, and tiny test scenes.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/register_game.hpp"
#include "host/audio/audio_device.h"
#include "host/core/host.hpp"
#include "host/core/ref.hpp"
#include "host/core/script_registry.hpp"
#include "host/settings/settings_store.h"
#include "host/ui/ui_system.hpp"

namespace host_core_test {

// Every hook of every Probe lands here as "<label>.<hook>", in call order.
inline std::vector<std::string>& hookLog() {
    // A static in an inline function is one vector for the whole program, so it outlives a test
    // and the fixture has to clear it.
    static std::vector<std::string> lines;
    return lines;
}

// A script that records its hooks by name, letting a test compare their order with a plain list of
// strings. Its behaviour goes beyond recording in two places: onTick can spawn another Probe, and
// Ping counts its calls.
class Probe : public host::EntityScript {
  public:
    // The strings are the names the registry knows these members by; pings and Shared are left out
    // and can be reached from C++ alone.
    static void describe(host::ClassBuilder<Probe>& b) {
        b.field("label", &Probe::label)
            .field("count", &Probe::count)
            .field("speed", &Probe::speed)
            .field("other", &Probe::other)
            .field("spawnOnTick", &Probe::spawnOnTick)
            .op("Ping", &Probe::Ping);
    }
    void onCreate() override { note("create"); }
    void onEnabled() override { note("enabled"); }
    void onBegin() override { note("begin"); }
    void onPhysicsStep() override { note("physics"); }
    void onTick() override {
        note("tick");
        if (spawnOnTick) {
            // Cleared before the spawn, so one setting of the flag gives one new entity however
            // many ticks follow.
            spawnOnTick = false;
            host::Entity& e = host().createEntity("Spawned");
            host().add<Probe>(e);  // logs under the entity's name
        }
    }
    void onLateTick() override { note("late"); }
    void onTouch(host::Collider&) override { note("touch"); }
    void onHit(const host::Collision&) override { note("hit"); }
    void onPress(const host::PointerEvent&) override { note("press"); }
    void onRelease(const host::PointerEvent&) override { note("release"); }
    void Ping() {
        ++pings;
        note("ping");
    }

    std::string label;
    int32_t count = 0;
    float speed = 0;
    host::Ref<host::Entity> other;
    bool spawnOnTick = false;
    int pings = 0;
    // Shared by all hosts in the process; the reset added in the fixture puts it back to 0.
    static inline int32_t Shared = 0;  // a process-wide static, like the game's counters

  private:
    void note(const char* hook) {
        // Label is set after onCreate when added by code; fall back to the entity's name.
        hookLog().push_back((label.empty() ? entity().name() : label) + "." + hook);
    }
};

inline std::filesystem::path sourceDir() {
    return BALLGAME_SOURCE_DIR;
}

class HostFixture : public ::testing::Test {
  protected:
    // Statics are reset after the reset for Probe::Shared is added, so that one runs too, and the
    // log is cleared before the host exists. What a test finds in either comes from its own host.
    HostFixture()
        : settings_(host::SettingsStore::openInMemory()), audio_(host::audio::makeSilentAudio()) {
        game::registerAll(registry_);
        registry_.add<Probe>("Probe");
        registry_.addReset([] { Probe::Shared = 0; });
        registry_.resetStatics();
        hookLog().clear();
        host::HostConfig config;
        config.assets = sourceDir() / "assets";
        config.extraScenes = {sourceDir() / "tests" / "scenes"};
        config.echoLog = false;
        host_ = std::make_unique<host::Host>(config, registry_, *settings_, *audio_);
        std::string error;
        // ASSERT macros return from the function and can't be used in a constructor, so a failed
        // init is recorded this way.
        if (!host_->init(error)) ADD_FAILURE() << error;
        host_->ui().setScreen(1280, 720);
    }
    // The host goes first, while the registry, settings and audio it was built on still exist.
    // Clearing the log last also drops whatever hooks ran during the teardown.
    ~HostFixture() override {
        host_.reset();
        registry_.resetStatics();
        hookLog().clear();
    }

    host::Host& host() { return *host_; }
    // Reports the loader's error itself and returns the result, so a caller can still stop with
    // ASSERT_TRUE.
    bool load(const std::string& scene) {
        std::string error;
        const bool ok = host_->loadSceneNow(scene, error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }
    // 0.02 s is exactly one physics step; 0.001 s runs none (from a drained accumulator).
    void frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) host_->frame(dt);
    }
    // Events are queued, not handled here; a test must run a frame before it looks for their
    // effect.
    void input(const host::InputEvent& e) { host_->ui().queue(e); }
    void named(host::InputEvent::Type type, const std::string& element) {
        host::InputEvent e;
        e.type = type;
        e.name = element;
        input(e);
    }
    // Keys travel in the same name field as UI elements; the event type tells them apart.
    void key(host::InputEvent::Type type, const std::string& name) { named(type, name); }
    void pointer(host::InputEvent::Type type, int id, host::Vec2 at) {
        host::InputEvent e;
        e.type = type;
        e.pointer = id;
        e.position = at;
        input(e);
    }
    void axis(float x, float y) {
        host::InputEvent e;
        e.type = host::InputEvent::Type::Axis;
        e.x = x;
        e.y = y;
        input(e);
    }
    // Throws on an unknown id, so tests can chain calls on the result and a wrong id fails the
    // test with a message.
    host::Entity& entity(const std::string& id) {
        host::Entity* e = host_->findBySceneId(id);
        if (!e) throw std::runtime_error("no entity with id " + id);
        return *e;
    }
    template <class T>
    T& script(const std::string& id) {
        T* t = entity(id).getComponent<T>();
        if (!t) throw std::runtime_error("entity " + id + " lacks the asked script");
        return *t;
    }
    // The hook log since the last call, then cleared.
    std::vector<std::string> takeLog() {
        // Swapping with a fresh vector takes the lines and empties the log in one step.
        std::vector<std::string> out;
        out.swap(hookLog());
        return out;
    }
    // Counts lines of the host log that contain the text, whatever their level; a line holding it
    // twice counts once.
    size_t errorsContaining(const std::string& part) const {
        size_t n = 0;
        for (const auto& l : host_->log().lines())
            if (l.find(part) != std::string::npos) ++n;
        return n;
    }

    // Members are destroyed in reverse order, so host_ must stay below the objects it was built
    // from.
    host::ScriptRegistry registry_;
    std::unique_ptr<host::SettingsStore> settings_;
    std::unique_ptr<host::audio::AudioDevice> audio_;
    std::unique_ptr<host::Host> host_;
};

}  // namespace host_core_test
