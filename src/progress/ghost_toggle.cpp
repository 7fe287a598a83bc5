/*
 * Flips the stored ghost choice on a click and writes the matching text on the label.
 */
#include "progress/ghost_toggle.hpp"

#include "ballgame/engine/scene/engine.hpp"
#include "ballgame/engine/settings/settings.hpp"
#include "progress/ghost_store.hpp"

namespace game {

void GhostToggle::Toggle() {
    host::Settings& store = host().settings();
    if (!store.setInt(kGhostShownKey, ghostShown(host()) ? 0 : 1))
        host().log().error(std::string("ghost: could not store \"") + kGhostShownKey +
                           "\": " + store.lastError());
    // The label is set from the store again, not from the value just sent, so after a refused
    // write it still tells the choice in force.
    show();
}

void GhostToggle::show() {
    if (host::TextLabel* t = label.get()) t->text = ghostShown(host()) ? kShownText : kHiddenText;
}

}  // namespace game
