// A spinning gem worth coins: any touch plays its sound, adds CoinsToAdd to the coin counter and
// removes the gem.
#pragma once

#include <cstdint>

#include "ballgame/engine/components/audio_channel.hpp"
#include "ballgame/engine/components/collider.hpp"
#include "ballgame/engine/scene/engine.hpp"
#include "ballgame/engine/scene/ref.hpp"
#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"
#include "collect/coins_manager.hpp"
#include "collect/spin.hpp"

namespace game {

class ColectGems1 : public host::EntityScript {
  public:
    static void describe(host::ClassBuilder<ColectGems1>& b) {
        b.field("rotateSpeed", &ColectGems1::rotateSpeed)
            .field("CoinsToAdd", &ColectGems1::CoinsToAdd)
            .field("collectSound", &ColectGems1::collectSound);
    }

    // Degrees per frame, not per second: the spin follows the frame rate.
    void onTick() override { turnAboutWorldUp(entity(), rotateSpeed); }

    void onTouch(host::Collider&) override {
        if (host::AudioChannel* sound = collectSound.get()) sound->play();
        CoinsManager::AddCoins(CoinsToAdd);
        host().destroy(entity());
    }

    int32_t rotateSpeed = 0;
    int32_t CoinsToAdd = 0;
    host::Ref<host::AudioChannel> collectSound;
};

}  // namespace game
