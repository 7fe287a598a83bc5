/*
 * Runs the game frame by frame: it builds scenes, keeps the scripts in lists, calls their hooks
 * and frees what was destroyed. frame() sets the order: input, begins, fixed steps, timers, ticks,
 * then freeing, a requested scene load and the settings commit. A hook that destroys an entity
 * queues the freeing, and a requested scene and a new script's place in the tick lists wait as
 * well. The lists pair a bare script pointer with its entity's handle, so the handle must resolve
 * before the pointer is used. init() fills the libraries that scene loads draw on, so it comes
 * first.
 */
#include "host/core/host.hpp"

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>

#include "ballgame/engine/look/material.hpp"
#include "ballgame/engine/script/script_registry.hpp"
#include "ballgame/engine/settings/settings_store.hpp"
#include "host/audio/audio_device.hpp"
#include "host/components/physics_sync.hpp"
#include "host/core/input_router.hpp"
#include "host/look/theme_library.hpp"
#include "host/physics/physics_world.hpp"
#include "host/platform/asset_reader.hpp"
#include "host/scene/engine_key_maker.hpp"
#include "host/scene/live_engines.hpp"
#include "host/scene/scene_builder.hpp"
#include "host/scene/scene_library.hpp"
#include "host/trace/trace.hpp"
#include "host/ui/ui_system.hpp"

namespace host {

namespace {
// Never reused, so a stale id finds nothing (host/scene/live_engines).
uint32_t lastHostId = 0;
}  // namespace

namespace {
// Runs before config_ is stored, because the constructor dereferences assetReader for the
// component services and needs one to be there.
HostConfig withAssetReader(HostConfig config) {
    if (!config.assetReader) config.assetReader = platform::folderAssets(config.assets);
    return config;
}
}  // namespace

// physicsSync_ and ui_ are given tree_ before it is constructed, so their constructors may keep
// the reference but must not use the tree.
Host::Host(HostConfig config, const ScriptRegistry& registry, SettingsStore& settings,
           audio::AudioDevice& audio)
    : config_(withAssetReader(std::move(config))),
      registry_(registry),
      settings_(settings),
      audio_(audio),
      random_(config_.seed),
      physics_(std::make_unique<physics::PhysicsWorld>()),
      physicsSync_(std::make_unique<PhysicsSync>(*physics_, tree_, log_)),
      scenes_(std::make_unique<SceneLibrary>()),
      materials_(std::make_unique<MaterialLibrary>()),
      themes_(std::make_unique<ThemeLibrary>()),
      // The UI only keeps references: the tree it walks is made below.
      ui_(std::make_unique<UiSystem>(tree_, log_)),
      input_(std::make_unique<InputRouter>(*this, *ui_, keyboard_)),
      sceneSettings_(std::make_unique<SceneSettings>()),
      id_(++lastHostId),
      componentServices_{{*physics_, *physicsSync_, log_},
                         {audio_, *config_.assetReader, log_, id_,
                          [this](std::string_view entity, std::string_view clip) {
                              // trace_ is read at each call, so a trace set after construction
                              // still gets the sounds.
                              if (trace_) trace_->sound(time_.frame, entity, clip);
                          }},
                         *materials_,
                         log_,
                         *this,
                         *this,
                         *this},
      entityContext_{tree_, *this, componentServices_, id_},
      tree_(entityContext_, *this) {
    live_engines::add(id_, *this, tree_);
    time_.fixedStep = config_.fixedStep;
    log_.setEcho(config_.echoLog);
    log_.listener = [this](std::string_view line, bool isError) {
        if (trace_) trace_->log(time_.frame, line, isError);
    };
}

Host::~Host() {
    // Entities go before the services they are attached to.
    tree_.clear();
    // Comes after the clear, so the id can still be looked up while the entities go.
    live_engines::remove(id_);
}

// Fails when the materials, the themes or the scan fail; a broken scene file is just logged.
bool Host::init(std::string& error) {
    std::vector<SceneFolder> folders{{config_.assetReader.get(), "scenes"}};
    // Owns the readers of the extra folders, while `folders` holds bare pointers to them. The
    // pointers survive the vector's growth because the readers themselves do not move.
    sceneFolders_.clear();
    for (const auto& dir : config_.extraScenes) {
        sceneFolders_.push_back(platform::folderAssets(dir));
        folders.push_back({sceneFolders_.back().get(), ""});
    }
    // Themes name materials and scenes name themes.
    if (!materials_->load(*config_.assetReader, "materials.json", error) ||
        !themes_->load(*config_.assetReader, "themes.json", *materials_, error))
        return false;
    scenes_->setThemes(themes_.get());
    if (!scenes_->scan(folders, *config_.assetReader, "prefabs", error)) return false;
    // A broken file is left out, and said at once rather than when its scene is missed.
    for (const std::string& fault : scenes_->broken()) log_.error(fault);
    return true;
}

bool Host::hasScene(const std::string& name) const {
    return scenes_->has(name);
}

std::string Host::brokenSceneFile(const std::string& name) const {
    return scenes_->brokenFileFor(name);
}

std::vector<std::string> Host::sceneNames() const {
    return scenes_->names();
}

// ---- entities ---------------------------------------------------------------------------------

Entity& Host::createEntity(const std::string& name, Entity* parent) {
    return tree_.create(name, parent);
}

size_t Host::entityCount() const {
    size_t n = 0;
    // Returning false keeps findFirst going to the end; alive() adds 1 or 0.
    tree_.findFirst([&](const Entity& e) {
        n += e.alive();
        return false;
    });
    return n;
}

Entity* Host::findByName(const std::string& name) const {
    return tree_.findFirst([&](const Entity& e) { return e.alive() && e.name() == name; });
}

// A key whose entity has gone gives null, like an unknown key; the caller then makes a new entity
// and shareEntity overwrites the old handle.
Entity* Host::sharedEntity(const std::string& key) const {
    const auto it = shared_.find(key);
    return it == shared_.end() ? nullptr : tree_.resolve(it->second);
}

void Host::shareEntity(const std::string& key, Entity& entity) {
    shared_[key] = entity.handle();
}

Entity* Host::findBySceneId(const std::string& id) const {
    return tree_.findFirst([&](const Entity& e) { return e.alive() && e.sceneId() == id; });
}

// Attaches one component and brings it up at once: onAttach, then for a script its creation and
// onEnabled, then onScriptsCreated. A hook may destroy the entity, so alive() is asked again
// before the next one. destroy() only queues the freeing, so the reference returned is still good
// then.
Component& Host::addByInfo(Entity& entity, const ClassInfo* info,
                           std::unique_ptr<Component> component) {
    Component& c = entity.addComponent(EngineKeyMaker::key(), std::move(component), info);
    tree_.changed();
    c.onAttach();
    if (auto* s = componentAs<EntityScript>(&c)) {
        registerScript(*s);
        s->runCreate(EngineKeyMaker::key());
        if (entity.alive() && entity.activeInHierarchy() && s->enabled()) s->onEnabled();
    }
    if (entity.alive()) c.onScriptsCreated();
    return c;
}

// Two queues, as they empty differently: joinPending takes a script into the tick lists once,
// while a script that cannot begin yet goes back into pendingBegin_ frame after frame.
void Host::registerScript(EntityScript& script) {
    ScriptSlot slot{&script, script.entity().handle()};
    pendingJoin_.push_back(slot);
    pendingBegin_.push_back(slot);
}

// The mark goes on the root because replaceScene asks the roots alone; the whole tree around the
// entity stays with it.
void Host::markPersistent(Entity& entity) {
    Entity& r = entity.root();
    r.setPersistent(EngineKeyMaker::key());
}

void Host::activeChanged(Entity& e, bool nowActive) {
    tree_.changed();
    notifyActive(e, nowActive);
}

namespace {
// Whether `x` is still one that switching `top` tells: on its own, and still in its subtree.
bool stillBelow(const Entity& x, const Entity& top) {
    if (!x.activeSelf()) return false;
    for (const Entity* p = x.parent(); p; p = p->parent())
        if (p == &top) return true;
    // The root was reached without meeting `top`: a hook has moved `x` elsewhere.
    return false;
}
}  // namespace

// Tells `e` and the active entities below it that they were switched on or off. A hook may switch
// other entities and so re-enter this, hence one list per nesting depth: activations_ counts the
// depth, and the lists are kept for reuse.
void Host::notifyActive(Entity& e, bool active) {
    // Listed before any hook runs: the hooks may change the tree, which a walk must not see.
    if (activations_ == activationLists_.size()) activationLists_.emplace_back();
    std::vector<EntityHandle>& reached = activationLists_[activations_++];
    reached.clear();
    reached.push_back(e.handle());
    tree_.walkBelow(e, WalkOf::Active, [&](const Entity& x) {
        reached.push_back(x.handle());
        return false;
    });
    // Indexed afresh on each pass instead of through `reached`: a nested call may have grown
    // activationLists_ and moved its lists.
    for (size_t i = 0; i < activationLists_[activations_ - 1].size(); ++i) {
        Entity* x = tree_.resolve(activationLists_[activations_ - 1][i]);
        // A hook may have switched off, moved or destroyed one still to be told.
        if (!x || (i > 0 && !stillBelow(*x, e))) continue;
        for (auto& c : x->components()) {
            // The hook of an earlier component may have destroyed the entity; the rest of its
            // components are then not told.
            if (!x->alive()) break;
            // onEnabled below is for created scripts; one still to be created gets it from
            // addByInfo or start() right after its creation.
            c->onActiveChanged(active);
            if (active)
                if (auto* s = componentAs<EntityScript>(c.get()); s && s->enabled() && s->created())
                    s->onEnabled();
        }
    }
    --activations_;
}

// A script that is not created yet, or whose entity is inactive, just stores the flag; onEnabled
// follows when it is created or its entity is switched on. Setting the same value again calls
// nothing.
void EntityScript::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (enabled && created_ && entity().activeInHierarchy()) onEnabled();
}

// Returns null if a hook of the copy destroyed it while it was being started.
Entity* Host::copyEntity(const Entity& original, Vec3 position, Quat rotation) {
    // Copies the authored state of every registered component; the copy is a scene root. Fields
    // are copied once the whole subtree is made, so references inside it can find their copies.
    struct Pending {
        const Entity* from;
        Entity* to;
    };
    std::vector<Pending> made;
    CopyMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;  // in order, for the field copy
    // Listed first: making the copies changes the tree, which a walk must not see.
    std::vector<const Entity*> originals{&original};
    tree_.walkBelow(original, WalkOf::Linked, [&](const Entity& e) {
        originals.push_back(&e);
        return false;
    });
    for (const Entity* from : originals) {
        // Needs each parent listed before its children, so that the parent's copy is already in
        // the map; the copied root gets no parent.
        Entity* parent = from == &original ? nullptr : map.entities.at(from->parent());
        Entity& to = createEntity(from->name(), parent);
        to.setTag(from->tag());
        to.setStartingActive(EngineKeyMaker::key(), from->activeSelf());
        to.setStartingPose(EngineKeyMaker::key(), from->localPosition(), from->localRotation(),
                           from->localScale());
        for (const auto& c : from->components()) {
            // Without class info or a factory no copy can be made, so such a component is left out
            // of the map too.
            if (!c->classInfo() || !c->classInfo()->create) continue;
            Component& fresh =
                to.addComponent(EngineKeyMaker::key(), c->classInfo()->create(), c->classInfo());
            map.components[c.get()] = &fresh;
            pairs.emplace_back(c.get(), &fresh);
        }
        map.entities[from] = &to;
        made.push_back({from, &to});
    }
    Entity* root = made.front().to;
    for (const auto& [from, to] : pairs)
        for (const auto& f : from->classInfo()->fields) f.copy(*from, *to, map);
    // The root was first given the original's local pose; the caller's replaces it here, before
    // any hook runs. The scale stays the original's own local one, without that of its former
    // parents.
    root->setStartingPose(EngineKeyMaker::key(), position, glm::normalize(rotation),
                          root->localScale());
    std::vector<Entity*> copies;
    for (auto& m : made) copies.push_back(m.to);
    start(copies);
    return root->alive() ? root : nullptr;
}

// Brings up a group of entities in three passes, so that each component is attached before the
// first script is created, and the scripts are created before the first onScriptsCreated. A hook
// can therefore count on the earlier pass being done for its whole group, whatever the order of
// the entities.
void Host::start(const std::vector<Entity*>& entities) {
    tree_.changed();
    for (Entity* e : entities)
        for (auto& c : e->components()) c->onAttach();
    for (Entity* e : entities) {
        for (auto& c : e->components()) {
            if (!e->alive()) break;
            if (auto* s = componentAs<EntityScript>(c.get())) {
                registerScript(*s);
                s->runCreate(EngineKeyMaker::key());
                if (e->alive() && e->activeInHierarchy() && s->enabled()) s->onEnabled();
            }
        }
    }
    for (Entity* e : entities)
        for (auto& c : e->components()) {
            if (!e->alive()) break;
            c->onScriptsCreated();
        }
}

void Host::destroy(Entity& entity, float delaySeconds) {
    if (!entity.alive()) return;
    if (delaySeconds <= 0) tree_.refuseDuringWalk("destroying", &entity);  // before any hook runs
    if (delaySeconds > 0) {
        // Asked at game time 10 with a delay of 2, it is due at 12 and goes in the first runTimers
        // at or after that. Game time stands still in a pause, so the delay does too.
        delayed_.push_back({entity.handle(), time_.gameTime + delaySeconds});
        return;
    }
    // The hooks are told while the entity still counts as alive; notifyActive would pass over one
    // already marked.
    const bool wasActive = entity.activeInHierarchy();
    if (wasActive) notifyActive(entity, false);
    tree_.markDestroyed(entity);
    tree_.changed();
    destroyQueue_.push_back(entity.handle());
}

// Frees at once instead of queueing. An entity that destroy() has already marked had its hooks
// then, so it is just freed.
void Host::destroyNow(Entity& e) {
    tree_.refuseDuringWalk("destroying", &e);
    if (e.alive()) {
        if (e.activeInHierarchy()) notifyActive(e, false);
        tree_.markDestroyed(e);
    }
    tree_.free(e);
}

// ---- frame ------------------------------------------------------------------------------------

inline bool Host::runnable(const ScriptSlot& s) const {
    // The handle comes first: once the entity is gone, s.script may point to freed memory.
    Entity* e = resolve(s.entity);
    return e && e->activeInHierarchy() && s.script->enabled();
}

// Sorts new scripts into a list for each per-frame hook their class has, so a class without a hook
// costs nothing in that pass.
void Host::joinPending() {
    for (const ScriptSlot& s : pendingJoin_) {
        if (!resolve(s.entity)) continue;
        const ClassInfo* info = s.script->classInfo();
        if (!info) continue;
        if (info->hasTick) tickList_.push_back(s);
        if (info->hasLateTick) lateTickList_.push_back(s);
        if (info->hasPhysicsStep) physicsList_.push_back(s);
    }
    pendingJoin_.clear();
    // Nothing was destroyed or freed since the last sweep, so every listed script still lives.
    if (tree_.version() == sweptAt_) return;
    sweptAt_ = tree_.version();
    // remove_if keeps the order of the rest, so scripts go on running in the order they joined.
    auto dead = [this](const ScriptSlot& s) { return !resolve(s.entity); };
    for (auto* list : {&tickList_, &lateTickList_, &physicsList_})
        list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
}

void Host::runBegins() {
    waitingBegin_.clear();
    for (const ScriptSlot& s : dueBegins_) {
        if (!resolve(s.entity)) continue;
        if (!runnable(s)) {
            waitingBegin_.push_back(s);  // begins once it is active and enabled
            continue;
        }
        s.script->runBegin(EngineKeyMaker::key());
    }
    // Those still waiting go ahead of newer ones. With A, B and C due, B inactive and D created by
    // A's begin, the next frame finds B, then D.
    pendingBegin_.insert(pendingBegin_.begin(), waitingBegin_.begin(), waitingBegin_.end());
}

// Turns uneven frames into equal steps and carries the remainder over: with a step of 0.02 s, a
// frame of 0.05 s runs two steps and leaves 0.01 s for the next frame.
void Host::runFixedSteps() {
    accumulator_ += time_.frameDelta;
    const double step = time_.fixedStep;
    int steps = 0;
    // The tolerance lets a sum that rounding left a hair short still count as a full step; the
    // accumulator may then dip just below zero, which the next frame makes up.
    while (accumulator_ + 1e-7 >= step) {
        if (steps == config_.maxStepsPerFrame) {
            // Drops the time still owed, so that one slow frame does not burden the next. With a
            // cap of 4 steps of 0.02 s, a frame of 0.5 s simulates 0.08 s and forgets 0.42 s.
            accumulator_ = 0;
            break;
        }
        const size_t n = physicsList_.size();
        for (size_t i = 0; i < n; ++i) {
            const ScriptSlot s = physicsList_[i];
            if (runnable(s) && s.script->begun()) s.script->onPhysicsStep();
        }
        // Follows the script hooks, so what they change counts in this same step.
        physicsSync_->step(static_cast<float>(step));
        accumulator_ -= step;
        ++steps;
    }
}

// First carries out the delayed destructions that are due, then the timed calls, so a script whose
// entity goes this frame is not called any more.
void Host::runTimers() {
    for (size_t i = 0; i < delayed_.size();) {
        if (delayed_[i].due <= time_.gameTime + 1e-9) {
            const EntityHandle h = delayed_[i].entity;
            // Taken out before destroy() runs hooks, which may add entries of their own. The next
            // entry slides into place i, so i stays.
            delayed_.erase(delayed_.begin() + static_cast<long>(i));
            if (Entity* e = resolve(h)) destroy(*e);
        } else {
            ++i;
        }
    }
    std::stable_sort(timers_.begin(), timers_.end(), [](const Timer& a, const Timer& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // Calls that an operation schedules during this pass land behind n and wait for the next
    // frame.
    const size_t n = timers_.size();
    const double now = time_.gameTime + 1e-9;
    for (size_t i = 0; i < n && i < timers_.size(); ++i) {
        int calls = 0;
        // Catches up on a long frame: with interval 0.1, due at 1.0 and now at 1.25, it calls for
        // 1.0, 1.1 and 1.2 and is next due at 1.3.
        while (timers_[i].due <= now && calls < kMaxCallsPerFrame) {
            // A copy, because the operation may schedule more calls and so move the entries of
            // timers_.
            Timer t = timers_[i];
            Entity* e = resolve(t.entity);
            if (!e) break;
            // While the entity is inactive or the script disabled the call is skipped, yet its due
            // time still moves on, so no calls pile up.
            if (e->activeInHierarchy() && t.script->enabled()) t.op->call(*t.script, OpArg{});
            ++calls;
            if (i >= timers_.size()) break;
            if (timers_[i].interval <= 0) {
                // A negative due time marks a finished timer for the removal below.
                timers_[i].due = -1;  // single call done
                break;
            }
            timers_[i].due += timers_[i].interval;
        }
        // Calls beyond the cap are dropped, not owed: the next one is the first due after now.
        if (i < timers_.size() && timers_[i].due >= 0 && timers_[i].due <= now) {
            Timer& t = timers_[i];
            // With due 2.0, interval 0.5 and now 3.2, floor(2.4) + 1 makes 3 intervals, so it is
            // next due at 3.5, still in its old rhythm.
            t.due += (std::floor((now - t.due) / t.interval) + 1) * t.interval;
        }
    }
    timers_.erase(
        std::remove_if(timers_.begin(), timers_.end(),
                       [this](const Timer& t) { return t.due < 0 || !resolve(t.entity); }),
        timers_.end());
}

// Schedules an operation by name. An interval of 0 or less means a single call, and a negative
// delay counts as none. Returns false, with the reason logged, for an operation that is unknown or
// takes an argument, and for an interval too small to repeat.
bool Host::invokeRepeating(EntityScript& script, const std::string& opName, float delay,
                           float interval) {
    const ClassInfo* info = script.classInfo();
    const OpInfo* op = info ? info->op(opName) : nullptr;
    if (!op || op->arg != ArgKind::None) {
        log_.error("repeating call: " + (info ? info->name : std::string("script")) +
                   " has no operation '" + opName + "' without arguments");
        return false;
    }
    if (interval > 0 && interval <= 0.00001f) {
        log_.error("repeating call of " + info->name + "." + opName + ": interval " +
                   std::to_string(interval) + " s is too small (must be above 0.00001 s)");
        return false;
    }
    // The running number settles ties: calls due at the same moment run in the order they were
    // asked for.
    timers_.push_back(Timer{script.entity().handle(), &script, op,
                            time_.gameTime + std::max(0.0f, delay), std::max(0.0f, interval),
                            timerOrder_++});
    return true;
}

// Runs the onTick hooks, then the onLateTick hooks, so late ones see what this frame's ticks did;
// the frame components come last.
void Host::runTicks() {
    for (auto* list : {&tickList_, &lateTickList_}) {
        const bool late = list == &lateTickList_;
        const size_t n = list->size();
        for (size_t i = 0; i < n; ++i) {
            const ScriptSlot s = (*list)[i];
            if (!runnable(s) || !s.script->begun()) continue;
            if (late)
                s.script->onLateTick();
            else
                s.script->onTick();
        }
    }
    for (size_t i = 0; i < frameComponents_.size();) {
        auto [c, h] = frameComponents_[i];
        // As with scripts, the handle is checked before the bare component pointer is used.
        if (!resolve(h)) {
            frameComponents_.erase(frameComponents_.begin() + static_cast<long>(i));
            continue;
        }
        // Called for inactive entities as well; a component that should rest then checks for
        // itself, as ScreenFlash does.
        c->onHostFrame(time_.frameDelta);
        ++i;
    }
}

void Host::addFrameComponent(Component& c) {
    frameComponents_.push_back({&c, c.entity().handle()});
}

void Host::flushDestroyed() {
    // Freeing may destroy more; those wait in destroyQueue_ for the next flush.
    freeing_.swap(destroyQueue_);
    for (EntityHandle h : freeing_) {
        // One that was freed in the meantime, as by destroyNow, has no slot left and is skipped.
        if (Entity* e = tree_.slot(h)) tree_.free(*e);
    }
    freeing_.clear();
}

// Just notes the name, as the script that asks may belong to the scene that goes. A second request
// before the flush replaces the first.
void Host::loadScene(const std::string& name) {
    pendingLoad_ = name;
}

void Host::flushSceneLoad() {
    if (!pendingLoad_) return;
    const std::string name = *pendingLoad_;
    // Cleared before loading, so that a hook of the new scene can ask for another one, which then
    // waits for the next flush.
    pendingLoad_.reset();
    std::string error;
    if (!loadSceneNow(name, error)) log_.error(error);
}

bool Host::loadSceneNow(const std::string& name, std::string& error) {
    const SceneDesc* desc = scenes_->get(name, error);
    if (!desc) return false;
    return replaceScene(*desc, error);
}

// Stages the new scene first and drops the old one after that has worked, so a failure returns
// with the current scene untouched.
bool Host::replaceScene(const SceneDesc& desc, std::string& error) {
    SceneBuilder builder(tree_, registry_, *physics_, desc);
    // The builder frees what it staged when it goes, so a staging that runs out of memory leaves
    // the current scene as it was.
    try {
        if (!builder.stage(error)) return false;
    } catch (const std::bad_alloc&) {
        error = "scene \"" + desc.name + "\" refused: " + desc.file +
                ": too large to build in the memory left";
        return false;
    }
    // The old scene goes, except what a script marked persistent.
    std::vector<Entity*> old = roots();
    // A hook run here may destroy another root, but that one is only queued, so the pointers in
    // `old` hold until the flush below.
    for (Entity* r : old)
        if (!r->persistent()) destroyNow(*r);
    flushDestroyed();
    // Name and settings are replaced before start(), so the new scene's hooks already see their
    // own.
    sceneName_ = desc.name;
    *sceneSettings_ = desc.settings;
    ++sceneLoads_;
    if (trace_) trace_->scene(time_.frame, desc.name);
    start(builder.commit());
    // A scene that loads while paused stays paused behind its own panel, or resumes without one.
    if (paused_) {
        pauseShown_ = tellPaused();
        // While a cause of suspension remains the game stays paused even without a panel; wake()
        // ends it later.
        if (!pauseShown_ && suspended_.empty()) resume();
    }
    return true;
}

void Host::frame(float dt) {
    ++time_.frame;
    // Taken after the frame number went up: a paused frame gives back its game time but still
    // counts as a frame.
    const Time before = time_;
    const bool wasPaused = paused_;
    time_.frameDelta = dt;
    time_.gameTime += dt;
    // What was created before this frame takes part in it; what input creates waits a frame.
    // Swapped, not moved: both lists keep their room, so a script that waits allocates nothing.
    dueBegins_.clear();
    dueBegins_.swap(pendingBegin_);
    // Comes before input, so a script that input creates joins the tick lists in the next frame.
    joinPending();
    // What one frame writes lands in one transaction: a kill never keeps half of a finish.
    SettingsStore::Batch frameWrites(settings_);
    input_->run();
    if (wasPaused || paused_) {
        // A frame that starts or becomes paused steps nothing; one that resumes steps next time.
        time_ = before;
        // Scripts that were due to begin keep their place ahead of newer ones and begin once a
        // frame is stepped again.
        pendingBegin_.insert(pendingBegin_.begin(), dueBegins_.begin(), dueBegins_.end());
        flushDestroyed();
        flushSceneLoad();
        landSettings(frameWrites.commit());
        return;
    }
    runBegins();
    runFixedSteps();
    runTimers();
    runTicks();
    // Freed after the last script pass, so pointers used earlier in the frame stayed valid.
    flushDestroyed();
    flushSceneLoad();
    // Follows the scene load, so what the new scene's first hooks write is in the same
    // transaction.
    landSettings(frameWrites.commit());
    audio_.advance(dt);
}

// Callers check runnable() again for each entry, because the hook of an earlier one may have
// disabled, switched off or destroyed it.
std::vector<Host::ScriptSlot> Host::liveScripts() const {
    // A list, not a walk: the hooks it is taken for may change the tree.
    std::vector<ScriptSlot> out;
    tree_.walkActive([&](const Entity& e) {
        for (const auto& c : e.components())
            if (auto* s = componentAs<EntityScript>(c.get()); s && s->enabled() && s->created())
                out.push_back(ScriptSlot{s, e.handle()});
        return false;
    });
    return out;
}

// A further cause during a pause changes nothing here; the scripts are told once, at the start.
void Host::pause(const std::string& cause) {
    if (paused_) return;
    paused_ = true;
    if (trace_) trace_->pause(time_.frame, cause);
    // Lets go of held input, so that nothing pressed before the pause stays pressed through it.
    input_->releaseAll();
    audio_.setPaused(true);
    // Remembers whether a script answered with a panel; wake() then leaves the resuming to the
    // player.
    pauseShown_ = tellPaused();
}

bool Host::tellPaused() {
    // No early exit: each runnable script is told, even after one has shown its panel.
    bool shown = false;
    for (const ScriptSlot& s : liveScripts())
        if (runnable(s) && s.script->onPause()) shown = true;
    return shown;
}

void Host::resume() {
    if (!paused_) return;
    paused_ = false;
    pauseShown_ = false;
    pausedBySuspend_ = false;
    // Forgets the causes still open, so a later wake() for one of them finds nothing and returns.
    suspended_.clear();
    if (trace_) trace_->resume(time_.frame);
    audio_.setPaused(false);
    for (const ScriptSlot& s : liveScripts())
        if (runnable(s)) s.script->onResume();
}

void Host::suspend(const std::string& cause) {
    // Asked before pause() sets paused_: a game already paused by other means must not resume by
    // itself on waking.
    if (suspended_.empty() && !paused_) pausedBySuspend_ = true;
    suspended_.insert(cause);
    pause(cause);
}

// With two causes open, the first wake leaves the game paused and the second may resume it. A
// cause that is not open is ignored.
void Host::wake(const std::string& cause) {
    if (!suspended_.erase(cause)) return;
    // Only a pause that leaving the screen began ends by itself, and only without a panel.
    if (suspended_.empty() && pausedBySuspend_ && !pauseShown_) resume();
}

// The first script that takes the press ends the search; if none does, the device is asked to
// quit, which it ignores where quitting is not allowed.
void Host::back() {
    for (const ScriptSlot& s : liveScripts())
        if (runnable(s) && s.script->onBack()) return;
    device_.quit();
}

// Runs at the end of each frame, paused ones too, so writes still pending get another try even
// while the game stands still.
void Host::landSettings(bool committed) {
    if (!committed) log_.error("settings: " + settings_.lastError());
    retrySettings();
}

void Host::retrySettings() {
    if (settings_.hasPending()) settings_.retryPending();
    // Reports the writes the store has given up; taking the messages keeps them from being logged
    // again next frame.
    for (const std::string& message : settings_.takeDropped()) log_.error("settings: " + message);
}

}  // namespace host
