// Makes the music entity a run-long singleton: the first one survives every scene load, and any
// later copy removes itself at once, so the music never restarts or doubles.
#pragma once

#include "ballgame/engine/scene/ref.hpp"
#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"

namespace game {

class BgSoundScript : public host::EntityScript {
  public:
    static void describe(host::ClassBuilder<BgSoundScript>&) {}

    void onCreate() override;

    static BgSoundScript* Instance() { return instance.get(); }
    // A new run (a test, a fresh host) starts without a singleton.
    static void forgetInstance() { instance.reset(); }

  private:
    static inline host::Ref<BgSoundScript> instance;
};

}  // namespace game
