/*
 * Each call to play queues a random mix of input events on the host's router and then returns the
 * step for the frame to come, so the caller must run that frame afterwards. Every choice draws
 * from the one generator, including the pick among the buttons found in the scene. Anything that
 * changes the number of draws therefore shifts all later input for the same seed.
 */
#include "random_player.hpp"

#include <array>
#include <string>
#include <vector>

#include "ballgame/engine/scene/entity.hpp"
#include "ballgame/engine/ui/ui_components.hpp"
#include "host/core/host.hpp"
#include "host/core/input_router.hpp"
#include "host/ui/input_event.hpp"

namespace soak {
namespace {

using Type = host::InputEvent::Type;

constexpr std::array<const char*, 10> kKeys = {"Space", "Left", "Right", "Up", "Down",
                                               "W",     "A",    "S",     "D",  "F11"};

host::InputEvent named(Type type, const std::string& name) {
    host::InputEvent e;
    e.type = type;
    e.name = name;
    return e;
}

}  // namespace

void RandomPlayer::clickAnyButton(host::Host& game) {
    std::vector<const host::Entity*> buttons;
    std::vector<const host::Entity*> stack(game.roots().begin(), game.roots().end());
    while (!stack.empty()) {
        const host::Entity* e = stack.back();
        stack.pop_back();
        // Skipping here also leaves out the children, so nothing under a dead or inactive entity
        // can be clicked.
        if (!e->alive() || !e->activeInHierarchy()) continue;
        if (e->getComponent<host::ButtonControl>()) buttons.push_back(e);
        for (const host::Entity* child : e->children()) stack.push_back(child);
    }
    if (buttons.empty()) return;
    // Both bounds are inclusive. With an empty list size() - 1 would wrap around, hence the return
    // above.
    const size_t pick = std::uniform_int_distribution<size_t>(0, buttons.size() - 1)(random_);
    game.input().queue(named(Type::Click, buttons[pick]->name()));
}

float RandomPlayer::play(host::Host& game) {
    host::InputRouter& input = game.input();
    if (chance(0.05)) {
        host::InputEvent e;
        e.type = Type::Axis;
        e.x = between(-1, 1);
        e.y = between(-1, 1);
        input.queue(e);
    }
    if (chance(0.03)) {
        // Only where there is one: outside the levels it would only add error lines.
        const host::Entity* jump = game.findByName("JumpButton");
        // The toss ignores the button's current state, so two presses in a row can be queued.
        if (jump && jump->activeInHierarchy())
            input.queue(named(chance(0.5) ? Type::Press : Type::Release, "JumpButton"));
    }
    // Rare enough that most of the time goes to the levels, not to the scenes buttons open.
    if (chance(0.002)) clickAnyButton(game);
    if (chance(0.0005)) input.queue(named(Type::Click, "NoSuchButton"));
    if (chance(0.02)) {
        const char* key =
            kKeys[std::uniform_int_distribution<size_t>(0, kKeys.size() - 1)(random_)];
        input.queue(named(chance(0.5) ? Type::KeyDown : Type::KeyUp, key));
    }
    const double p = std::uniform_real_distribution<double>(0, 1)(random_);
    // Long steps rare enough that the 99-second countdown seldom ends a visit early.
    if (p < 0.917) return 1.0f / 60.0f;
    if (p < 0.957) return between(1e-6f, 1e-3f);
    if (p < 0.997) return between(0.05f, 0.5f);
    // These steps average 5.25 s, so at 0.3% they add about 0.0158 s to the mean step, as much as
    // the 1/60 s steps do at 91.7%.
    return between(0.5f, 10.0f);
}

}  // namespace soak
