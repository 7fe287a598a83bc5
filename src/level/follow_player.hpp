// Keeps the camera at a fixed world-space offset from the ball; its rotation stays as authored.
#pragma once

#include "ballgame/engine/base/math.hpp"
#include "ballgame/engine/scene/ref.hpp"
#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"

namespace game {

class FollowPlayer : public host::EntityScript {
  public:
    static void describe(host::ClassBuilder<FollowPlayer>& b) {
        b.field("player", &FollowPlayer::player).field("offset", &FollowPlayer::offset);
    }

    void onTick() override {
        if (host::Entity* target = player.get()) entity().setPosition(target->position() + offset);
    }

    host::Ref<host::Entity> player;
    host::Vec3 offset{0};
};

}  // namespace game
