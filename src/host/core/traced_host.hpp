// The host as the trace's snapshot reads it.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_CORE)
#error "a header of the engine's core layer: no layer below it may include it"
#endif

#include "host/core/host.hpp"
#include "host/trace/trace.hpp"

namespace host {

// Adapts a Host to the TracedGame interface the snapshot reads through. Each override asks the
// host at the moment of the call and returns a const reference, so no state is kept here that
// could go stale. The host is held by reference and must outlive this object.
class TracedHost final : public TracedGame {
  public:
    explicit TracedHost(Host& host) : host_(host) {}
    const SceneTree& tree() const override { return host_.tree(); }
    const ScriptRegistry& registry() const override { return host_.registry(); }
    const SettingsStore& settings() const override { return host_.settings(); }
    const Time& time() const override { return host_.time(); }
    const std::string& sceneName() const override { return host_.sceneName(); }
    const SceneSettings& sceneSettings() const override { return host_.sceneSettings(); }

  private:
    Host& host_;
};

}  // namespace host
