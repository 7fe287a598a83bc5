// A level's time limit: 99 seconds counted down on the timer's own label; when they are used up
// it asks for the scene in levelToLoad. CountDownTimer and its level copies share this class.
#pragma once

#include <string>

#include "ballgame/engine/scene/engine.hpp"
#include "ballgame/engine/scene/ref.hpp"
#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"
#include "ballgame/engine/ui/ui_components.hpp"
#include "level/countdown_text.hpp"

namespace game {

// Registered as CountDownTimer and as the level copies CountDownTimer2, ... (there is no 1);
// the copies do the same.
class CountDown : public host::EntityScript {
  public:
    static void describe(host::ClassBuilder<CountDown>& b) {
        b.field("levelToLoad", &CountDown::levelToLoad);
    }

    void onBegin() override { timerSeconds = entity().getComponent<host::TextLabel>(); }

    void onTick() override {
        timer -= host().time().frameDelta;
        if (host::TextLabel* label = timerSeconds.get()) label->text = countdownText(timer);
        // Asked again on every later frame: the loader makes one load of however many asks.
        if (timer <= 0) host().loadScene(levelToLoad);
    }

    float secondsLeft() const { return timer; }

    std::string levelToLoad;

  private:
    float timer = 99;
    host::Ref<host::TextLabel> timerSeconds;
};

using CountDownTimer = CountDown;

}  // namespace game
