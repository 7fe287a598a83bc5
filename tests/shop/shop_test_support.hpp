// Reading the shop's state in a test game: buttons by panel position, captions, the stored record.
#pragma once

#include <string>

#include "ballgame/engine/look/material.hpp"
#include "ballgame/engine/ui/ui_components.hpp"
#include "shop/player_look_manager.hpp"
#include "shop/save_state.hpp"
#include "shop/xml_helper.hpp"
#include "support/test_game.hpp"

namespace shop_test {

using namespace game;

// Ids are the side followed by the index, so "trail" and 3 give "trail3".
inline host::Entity& button(testing_support::TestGame& g, const char* side, int i) {
    return g.entity(std::string(side) + std::to_string(i));
}
inline float scaleOf(testing_support::TestGame& g, const char* side, int i) {
    // The x axis stands for the whole scale here.
    return button(g, side, i).localScale().x;
}
inline host::Rgba lookOf(testing_support::TestGame& g, const char* side, int i) {
    return button(g, side, i).getComponent<host::ImageElement>()->color;
}
inline std::string text(testing_support::TestGame& g, const std::string& id) {
    return g.entity(id).getComponent<host::TextLabel>()->text;
}
inline SaveState storedRecord(testing_support::TestGame& g) {
    // Reads the settings and not SaveManager's state, so a change held only in memory does not
    // show up.
    return Helper::Deserialize<SaveState>(g.settings().getString("save", ""));
}
inline host::Rgba ballColor(testing_support::TestGame& g) {
    return g->materials().get("Ball")->color;
}
inline host::Rgba palette(int i) {
    // Needs a live Manager, so load a scene that has the services first. An index outside the
    // palette throws through at(), a negative one included, since the cast makes it huge.
    return Manager::Instance->playerColors.at(static_cast<size_t>(i));
}

}  // namespace shop_test
