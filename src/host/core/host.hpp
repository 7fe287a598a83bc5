// The engine that runs the game's scripts: entities, scenes, the frame, and the services.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_CORE)
#error "a header of the engine's core layer: no layer below it may include it"
#endif

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "ballgame/engine/base/services.hpp"
#include "ballgame/engine/scene/device.hpp"
#include "ballgame/engine/scene/engine.hpp"
#include "ballgame/engine/scene/entity.hpp"
#include "ballgame/engine/scene/ref.hpp"
#include "ballgame/engine/script/entity_script.hpp"
#include "ballgame/engine/settings/settings_store.hpp"
#include "host/components/component_services.hpp"
#include "host/scene/entity_context.hpp"
#include "host/scene/scene_events.hpp"
#include "host/scene/scene_tree.hpp"

namespace host {

namespace physics {
class PhysicsWorld;
}
namespace platform {
class AssetReader;
}
namespace audio {
class AudioDevice;
}
class ScriptRegistry;
class SceneLibrary;
class MaterialLibrary;
class ThemeLibrary;
class UiSystem;
class InputRouter;
class Trace;
class PhysicsSync;
struct EntityDesc;
struct SceneDesc;

struct HostConfig {
    std::filesystem::path assets;  // holds scenes/, prefabs/, materials.json, themes.json, audio/
    // Where the assets are read from; null for the folder `assets`. A phone gives its package.
    std::shared_ptr<const platform::AssetReader> assetReader;
    std::vector<std::filesystem::path> extraScenes;  // more scene folders (tests)
    uint64_t seed = 1;
    float fixedStep = 0.02f;
    int maxStepsPerFrame = 12;  // a longer frame drops the rest instead of spiralling
    bool echoLog = true;
};

class Host final : public Engine,
                   private SceneEvents,
                   private FrameUpdates,
                   private SharedEntities {
  public:
    // The registry, settings store and audio device outlive the host.
    Host(HostConfig config, const ScriptRegistry& registry, SettingsStore& settings,
         audio::AudioDevice& audio);
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    ~Host() override;
    // A weak name for this host, for what may outlive it (statics): live() finds it while it is.
    uint32_t id() const override { return id_; }

    // Startup: false with `error` set if the scene folders, materials or themes cannot be read.
    bool init(std::string& error);
    // Loads a scene at once (before the first frame); false with `error` set, nothing changed.
    bool loadSceneNow(const std::string& name, std::string& error);
    // SceneLoader: loads at the end of the frame; several requests give one load (the last).
    void loadScene(const std::string& name) override;
    const std::string& sceneName() const override { return sceneName_; }
    bool hasScene(const std::string& name) const;
    // The fault of a broken scene file that may have held `name`, or "".
    std::string brokenSceneFile(const std::string& name) const;
    std::vector<std::string> sceneNames() const;
    int sceneLoads() const { return sceneLoads_; }

    // One frame of the game, in the host's fixed order. A paused frame runs only its input phase
    // (so a pause panel works), deferred destruction and a requested scene load: it still counts
    // as a frame, but no script hook, physics step or timer runs, and neither gameTime nor the
    // sounds move on.
    void frame(float dt);

    // Pausing lets go of every held pointer, key and stick, pauses the sounds, tells the scripts
    // (onPause) and is traced with its cause ("button", "back", "background", "focus",
    // "minimise"). Resuming goes on from the same state.
    void pause(const std::string& cause) override;
    void resume() override;
    bool paused() const override { return paused_; }
    // The app left the screen for `cause` ("background", "focus", "minimise"), or came back from
    // it. Once back from every cause the game resumes by itself, unless a script showed the
    // player a way to resume (a level's pause panel).
    void suspend(const std::string& cause);
    void wake(const std::string& cause);
    bool suspended(const std::string& cause) const { return suspended_.count(cause) > 0; }
    // Escape or the phone's back key: the first script in scene order that takes it (onBack), or
    // else the game quits.
    void back();

    // Entities.
    Entity& createEntity(const std::string& name, Entity* parent = nullptr) override;
    Entity* copyEntity(const Entity& original, Vec3 position, Quat rotation) override;
    // Destruction takes effect for references at once and is flushed at the end of the frame.
    void destroy(Entity& entity, float delaySeconds = 0) override;
    void markPersistent(Entity& entity) override;
    Entity* resolve(EntityHandle handle) const { return tree_.resolve(handle); }
    const std::vector<Entity*>& roots() const { return tree_.roots(); }
    Entity* findActive(EntityMatch match) const override;
    SceneTree& tree() { return tree_; }
    const SceneTree& tree() const { return tree_; }
    Entity* findByName(const std::string& name) const;
    Entity* findBySceneId(const std::string& id) const;
    size_t entityCount() const;

    // Repeating call of a script operation by name: first after `delay`, then every `interval`
    // (0: a single call). Intervals in (0, 0.00001] are refused with an error. A frame makes at
    // most kMaxCallsPerFrame calls of one timer; the calls due beyond those are dropped.
    static constexpr int kMaxCallsPerFrame = 1000;
    bool invokeRepeating(EntityScript& script, const std::string& op, float delay,
                         float interval) override;

    // Services.
    Time& time() { return time_; }
    const Time& time() const override { return time_; }
    Log& log() override { return log_; }
    Random& random() override { return random_; }
    Keyboard& keyboard() { return keyboard_; }
    const Keyboard& keyboard() const override { return keyboard_; }
    SettingsStore& settings() override { return settings_; }
    audio::AudioDevice& audio() { return audio_; }
    physics::PhysicsWorld& physics() { return *physics_; }
    PhysicsSync& physicsSync() { return *physicsSync_; }
    MaterialLibrary& materials() override { return *materials_; }
    UiSystem& ui() { return *ui_; }
    // Where every input and the app's comings and goings enter.
    InputRouter& input() { return *input_; }
    const ScriptRegistry& registry() const { return registry_; }
    const platform::AssetReader& assets() const { return *config_.assetReader; }
    const struct SceneSettings& sceneSettings() const { return *sceneSettings_; }
    void setTrace(Trace* trace) { trace_ = trace; }
    Trace* trace() const { return trace_; }

    Device& device() override { return device_; }
    const Device& device() const { return device_; }

  private:
    // What engine components reach through their services (component_services.hpp).
    // One entity for everything asking by the same key; it goes with its scene.
    Entity* sharedEntity(const std::string& key) const override;
    void shareEntity(const std::string& key, Entity& entity) override;
    // Updated once per frame after the scripts (particles, fades).
    void addFrameComponent(Component& c) override;

    // What add<T> (Engine) does, for a class already looked up.
    Component& addByInfo(Entity& entity, const struct ClassInfo* info,
                         std::unique_ptr<Component> component);
    Component& addRegistered(Entity& entity, std::type_index type,
                             std::unique_ptr<Component> component) override;
    struct ScriptSlot {
        EntityScript* script;
        EntityHandle entity;
    };
    struct Timer {
        EntityHandle entity;
        EntityScript* script;
        const struct OpInfo* op;
        double due;
        float interval;
        uint64_t order;
    };
    struct DelayedDestroy {
        EntityHandle entity;
        double due;
    };

    void activeChanged(Entity& e, bool nowActive) override;
    void registerScript(EntityScript& script);
    // Brings new entities to life, fields all set: onAttach of every component, then onCreate and
    // onEnabled of every script, then onScriptsCreated of the components of those still alive.
    void start(const std::vector<Entity*>& entities);
    bool runnable(const ScriptSlot& s) const;
    void joinPending();
    void runBegins();  // of dueBegins_
    void runFixedSteps();
    void runTimers();
    void runTicks();
    void flushDestroyed();
    void flushSceneLoad();
    // Writes the store refused earlier are tried again once a frame, without waiting.
    void retrySettings();
    // After the frame's batch of writes: says why if the file refused them, then retries.
    void landSettings(bool committed);
    bool replaceScene(const SceneDesc& desc, std::string& error);
    void destroyNow(Entity& e);
    void notifyActive(Entity& e, bool active);
    void callEnabled(Entity& e);
    // The scene's scripts on active entities, enabled and created, in scene order.
    std::vector<ScriptSlot> liveScripts() const;
    bool tellPaused();  // onPause of every live script: true when one shows a way to resume

    HostConfig config_;
    const ScriptRegistry& registry_;
    SettingsStore& settings_;
    audio::AudioDevice& audio_;
    Time time_;
    Log log_;
    Random random_;
    Keyboard keyboard_;
    std::unique_ptr<physics::PhysicsWorld> physics_;
    std::unique_ptr<PhysicsSync> physicsSync_;
    std::unique_ptr<SceneLibrary> scenes_;
    std::vector<std::unique_ptr<platform::AssetReader>> sceneFolders_;
    std::unique_ptr<MaterialLibrary> materials_;
    std::unique_ptr<ThemeLibrary> themes_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<InputRouter> input_;
    Trace* trace_ = nullptr;
    Device device_{time_, trace_};
    std::unique_ptr<struct SceneSettings> sceneSettings_;

    uint32_t id_;
    // What the host hands its entities and their components; the tree hands it on.
    ComponentServices componentServices_;
    EntityContext entityContext_;
    SceneTree tree_;
    std::string sceneName_;
    std::optional<std::string> pendingLoad_;
    int sceneLoads_ = 0;

    std::vector<ScriptSlot> pendingJoin_, pendingBegin_, dueBegins_, waitingBegin_;
    std::vector<ScriptSlot> tickList_, lateTickList_, physicsList_;
    std::vector<std::pair<Component*, EntityHandle>> frameComponents_;
    std::vector<EntityHandle> destroyQueue_;
    std::unordered_map<std::string, EntityHandle> shared_;
    // The queue being freed; both keep their room so a pickup's destroy takes nothing from the
    // heap.
    std::vector<EntityHandle> freeing_;
    std::vector<DelayedDestroy> delayed_;
    std::vector<Timer> timers_;
    uint64_t timerOrder_ = 0;
    // The entities each activation under way tells, listed before its hooks run (they may
    // change the tree); kept, so switching a coin off takes nothing from the heap.
    std::vector<std::vector<EntityHandle>> activationLists_;
    size_t activations_ = 0;
    uint64_t sweptAt_ = UINT64_MAX;  // the tree's version at the last sweep of the tick lists
    double accumulator_ = 0;
    bool paused_ = false;
    bool pauseShown_ = false;  // a script shows the player a way to resume
    bool pausedBySuspend_ = false;
    std::set<std::string> suspended_;
};

}  // namespace host
