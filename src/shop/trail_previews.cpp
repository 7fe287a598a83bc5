#include "shop/trail_previews.hpp"

#include <array>
#include <string>

#include "ballgame/engine/components/particle_emitter.hpp"
#include "ballgame/engine/scene/engine.hpp"
#include "ballgame/engine/ui/ui_components.hpp"
#include "shop/player_look_manager.hpp"

namespace game {

namespace {

struct Dot {
    host::Vec2 at;
    float size;
};
// Tail first, head last so the head is drawn on top; the comet flies up and to the right.
constexpr std::array<Dot, 4> kComet{
    {{{-20, 20}, 12}, {{-10, 10}, 17}, {{2, -2}, 23}, {{14, -14}, 30}}};
// How far along the particles' life the tail's colour is taken; at the very end it is clear.
constexpr float kTailAge = 0.8f;
constexpr host::Rgba kWindow{0.45f, 0.52f, 0.7f, 1};  // mid-tone: light and dark trails both show

host::Rgba mix(const host::Rgba& a, const host::Rgba& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

host::Entity& picture(host::Engine& game, host::Entity& parent, const std::string& name,
                      host::Vec2 at, float size, host::Rgba color, host::ImageShape shape) {
    host::Entity& e = game.createEntity(name, &parent);
    auto& rect = game.add<host::UiRect>(e);
    rect.position = at;
    rect.size = host::Vec2(size);
    auto& image = game.add<host::ImageElement>(e);
    image.color = color;
    image.shape = shape;
    image.cornerRadius = 10;
    image.raycastTarget = false;  // presses go to the button underneath
    return e;
}

}  // namespace

void TrailPreviews::onBegin() {
    host::Entity* panel = trailPanel.get();
    const Manager* look = Manager::Instance.get();
    if (!panel || !look) return;
    for (size_t i = 0; i < panel->childCount() && i < look->playerTrail.size(); ++i) {
        const host::Entity* pattern = look->playerTrail[i].get();
        const auto* emitter = pattern ? pattern->getComponent<host::ParticleEmitter>() : nullptr;
        if (!emitter) continue;
        host::Entity& button = *panel->child(i);
        host::Entity& window = picture(host(), button, button.name() + " Preview", {0, 0}, 70,
                                       kWindow, host::ImageShape::Rect);
        for (size_t k = 0; k < kComet.size(); ++k) {
            const float age = kTailAge * static_cast<float>(kComet.size() - 1 - k) /
                              static_cast<float>(kComet.size() - 1);
            picture(host(), window, window.name() + " Dot " + std::to_string(k), kComet[k].at,
                    kComet[k].size, mix(emitter->startColor, emitter->endColor, age),
                    host::ImageShape::Circle);
        }
    }
}

}  // namespace game
