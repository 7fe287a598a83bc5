// A host with recording test scripts and tiny test scenes, without the game.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ballgame/engine/scene/ref.hpp"
#include "ballgame/engine/script/script_registry.hpp"
#include "ballgame/engine/settings/settings_store.hpp"
#include "host/audio/audio_device.hpp"
#include "host/core/host.hpp"
#include "host/ui/ui_system.hpp"
#include "support/test_host.hpp"

namespace testing_support {

// Every hook of every Probe lands here as "<label>.<hook>", in call order.
inline std::vector<std::string>& hookLog() {
    static std::vector<std::string> lines;
    return lines;
}

class Probe : public host::EntityScript {
  public:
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
    static inline int32_t Shared = 0;  // a process-wide static, like the game's counters

  private:
    void note(const char* hook) {
        // Label is set after onCreate when added by code; fall back to the entity's name.
        hookLog().push_back((label.empty() ? entity().name() : label) + "." + hook);
    }
};

class HostFixture : public ::testing::Test {
  protected:
    // `more` registers what the test's scenes name besides the Probe (a game test: the game).
    explicit HostFixture(const std::function<void(host::ScriptRegistry&)>& more = {})
        : game_(nullptr, [more](host::ScriptRegistry& r) {
              if (more) more(r);
              r.add<Probe>("Probe");
              r.addReset([] { Probe::Shared = 0; });
          }) {
        hookLog().clear();
    }
    ~HostFixture() override { hookLog().clear(); }

    host::Host& host() { return game_.host(); }
    bool load(const std::string& scene) { return game_.load(scene); }
    // 0.02 s is exactly one physics step; 0.001 s runs none (from a drained accumulator).
    void frames(int n, float dt = 0.02f) { game_.frames(n, dt); }
    void input(const host::InputEvent& e) { game_.input(e); }
    void named(host::InputEvent::Type type, const std::string& element) {
        host::InputEvent e;
        e.type = type;
        e.name = element;
        input(e);
    }
    void key(host::InputEvent::Type type, const std::string& name) { named(type, name); }
    void pointer(host::InputEvent::Type type, int id, host::Vec2 at) {
        host::InputEvent e;
        e.type = type;
        e.pointer = id;
        e.position = at;
        input(e);
    }
    void axis(float x, float y) { game_.axis(x, y); }
    host::Entity& entity(const std::string& id) { return game_.entity(id); }
    template <class T>
    T& script(const std::string& id) {
        return game_.script<T>(id);
    }
    // The hook log since the last call, then cleared.
    std::vector<std::string> takeLog() {
        std::vector<std::string> out;
        out.swap(hookLog());
        return out;
    }
    size_t errorsContaining(const std::string& part) {
        size_t n = 0;
        for (const auto& l : game_.host().log().lines())
            if (l.find(part) != std::string::npos) ++n;
        return n;
    }

    testing_support::TestHost game_;
};

}  // namespace testing_support
