// The trace: JSON Lines, one object per event, and a final snapshot of the game.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_TRACE)
#error "a header of the engine's trace layer: no layer below it may include it"
#endif

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "host/platform/replaced_file.hpp"

namespace host {

class Entity;
class ScriptRegistry;
class SceneTree;
class SettingsStore;
struct SceneSettings;
struct Time;

// What a snapshot reads of the running game (the host answers it: core/traced_host.hpp).
class TracedGame {
  public:
    virtual const SceneTree& tree() const = 0;
    virtual const ScriptRegistry& registry() const = 0;
    virtual const SettingsStore& settings() const = 0;
    virtual const Time& time() const = 0;
    virtual const std::string& sceneName() const = 0;
    virtual const SceneSettings& sceneSettings() const = 0;

  protected:
    ~TracedGame() = default;
};

class Trace {
  public:
    // Writes to a file that replaces `file` at once and grows as the run goes, so a game that
    // dies leaves what it wrote; check ok() after construction. A write that fails (a full
    // disk) makes ok() false for good, drops what comes after, and leaves the reason in
    // failure().
    explicit Trace(const std::filesystem::path& file);
    bool ok() const { return out_.ok(); }
    const std::string& failure() const { return out_.failure(); }

    void log(int64_t frame, std::string_view text, bool isError);
    void scene(int64_t frame, std::string_view name);
    void vibrate(int64_t frame);
    void sound(int64_t frame, std::string_view entity, std::string_view clip);
    void quit(int64_t frame);
    void pause(int64_t frame, std::string_view cause);
    void resume(int64_t frame);
    void snapshot(const TracedGame& game);
    void flush();

  private:
    void write(const nlohmann::ordered_json& j);
    platform::ReplacedFile out_;
};

}  // namespace host
