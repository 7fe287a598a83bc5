// A coin: every touch turns it one step and plays its sound, but only a collector (an entity
// with the Collector component) takes it: the coins are counted and the coin goes.
#pragma once

#include <cstdint>

#include "ballgame/engine/components/audio_channel.hpp"
#include "ballgame/engine/components/collector.hpp"
#include "ballgame/engine/components/collider.hpp"
#include "ballgame/engine/scene/engine.hpp"
#include "ballgame/engine/scene/ref.hpp"
#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"
#include "collect/coins_manager.hpp"
#include "collect/spin.hpp"

namespace game {

class CoinsPickUp : public host::EntityScript {
  public:
    static void describe(host::ClassBuilder<CoinsPickUp>& b) {
        b.field("rotateSpeed", &CoinsPickUp::rotateSpeed)
            .field("collectSound", &CoinsPickUp::collectSound)
            .field("CoinsToAdd", &CoinsPickUp::CoinsToAdd);
    }

    void onTouch(host::Collider& other) override {
        turnAboutWorldUp(entity(), rotateSpeed);
        if (host::AudioChannel* sound = collectSound.get()) sound->play();
        if (!other.entity().getComponent<host::Collector>()) return;
        CoinsManager::AddCoins(CoinsToAdd);
        host().destroy(entity());
    }

    int32_t rotateSpeed = 0;
    host::Ref<host::AudioChannel> collectSound;
    int32_t CoinsToAdd = 0;
};

}  // namespace game
