// What a trigger shows and plays when something enters it: a burst of particles, a sound and a
// flash of the screen, each optional. The burst and the flash live on entities of their own, so
// they outlive a trigger that goes the frame it is touched (a collected coin). Triggers whose
// bursts (or flashes) look alike share one, made when the scene starts, so that an entry takes
// nothing from the heap.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_COMPONENTS)
#error "a header of the engine's components layer: no layer below it may include it"
#endif

#include <string>

#include "ballgame/engine/components/audio_channel.hpp"
#include "ballgame/engine/look/material.hpp"
#include "ballgame/engine/scene/component.hpp"
#include "ballgame/engine/scene/ref.hpp"
#include "ballgame/engine/script/class_builder.hpp"

namespace host {

class TriggerFeedback : public Component {
  public:
    static void describe(ClassBuilder<TriggerFeedback>& b);
    std::string tag = "Player";  // what sets it off; "" for anything
    Ref<AudioChannel> sound;     // unset: no sound
    int burst = 24;              // particles; 0 for none
    float burstSpeed = 3;
    float burstSpread = 1;  // 0: straight up, 1: any direction
    float burstLifetime = 0.6f;
    float burstSize = 0.25f;
    Rgba burstColor{1, 0.9f, 0.4f, 1};
    Vec3 burstGravity{0, -4, 0};
    bool burstAtTrigger = true;  // else where the entering body is
    Rgba flash{1, 1, 1, 0};      // a screen flash of this colour, fading; alpha 0: none
    float flashTime = 0.35f;

    int entries() const { return entries_; }
    void onScriptsCreated() override;
    void onTriggerEnter(Collider& other) override;

  private:
    bool flashes() const { return flash.a > 0 && flashTime > 0; }
    Entity& sharedBurst();
    Entity& sharedFlash();
    void startBurst(Vec3 at);
    void startFlash();
    int entries_ = 0;
    Ref<Entity> burst_, flash_;
};

}  // namespace host
