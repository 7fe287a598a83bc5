// A spinning gem worth a fixed score: any touch plays its sound, adds Points to the score and
// removes the gem. ColectGem1 is worth 5, ColectGems2 10.
#pragma once

#include <cstdint>

#include "ballgame/engine/components/audio_channel.hpp"
#include "ballgame/engine/components/collider.hpp"
#include "ballgame/engine/scene/engine.hpp"
#include "ballgame/engine/scene/ref.hpp"
#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"
#include "collect/scoring_system.hpp"
#include "collect/spin.hpp"
#include "collect/wrapping_add.hpp"

namespace game {

template <int32_t Points>
class ScoreGem : public host::EntityScript {
  public:
    static constexpr int32_t kPoints = Points;

    static void describe(host::ClassBuilder<ScoreGem>& b) {
        b.field("rotateSpeed", &ScoreGem::rotateSpeed)
            .field("collectSound", &ScoreGem::collectSound);
    }

    // Degrees per frame, not per second: the spin follows the frame rate.
    void onTick() override { turnAboutWorldUp(entity(), rotateSpeed); }

    void onTouch(host::Collider&) override {
        if (host::AudioChannel* sound = collectSound.get()) sound->play();
        ScoringSystem::theScore = wrappingAdd(ScoringSystem::theScore, Points);
        host().destroy(entity());
    }

    int32_t rotateSpeed = 0;
    host::Ref<host::AudioChannel> collectSound;
};

using ColectGem1 = ScoreGem<5>;
using ColectGems2 = ScoreGem<10>;

}  // namespace game
