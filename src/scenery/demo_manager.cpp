/*
 * Walks through a list of effects by index, switching the current one off before the index moves
 * and the new one on afterwards. The start positions are recorded in a list parallel to the
 * effects, and showing an effect puts it back on its recorded place.
 */
#include "scenery/demo_manager.hpp"

#include <string>

namespace game {

void DemoManager::onBegin() {
    // Positions come first, since showCurrent moves the effect to the recorded one.
    GetInitPos();
    showCurrent();
    UpdateText();
}

void DemoManager::GetInitPos() {
    // A destroyed entry still takes its slot, so the positions stay in step with the list.
    for (const auto& effect : effects)
        initPos.push_back(effect ? effect->position() : host::Vec3(0));
}

void DemoManager::IncreaseIndex() {
    if (effects.empty()) return;
    hideCurrent();
    ++currentIndex;
    // With three effects, index 2 steps to 3 and wraps to 0; DecreaseIndex goes from 0 to -1 and
    // on to 2.
    if (currentIndex >= static_cast<int32_t>(effects.size())) currentIndex = 0;
    showCurrent();
}

void DemoManager::DecreaseIndex() {
    if (effects.empty()) return;
    hideCurrent();
    --currentIndex;
    if (currentIndex < 0) currentIndex = static_cast<int32_t>(effects.size()) - 1;
    showCurrent();
}

void DemoManager::Replay() {
    // Off and on again: the effect's scripts get onEnabled and restart.
    hideCurrent();
    showCurrent();
}

void DemoManager::UpdateText() {
    host::TextLabel* label = text.get();
    host::Entity* effect = current();
    if (!label || !effect) return;
    label->text = "Number " + std::to_string(currentIndex) + ": " + effect->name();
}

host::Entity* DemoManager::current() const {
    if (currentIndex < 0 || static_cast<size_t>(currentIndex) >= effects.size()) return nullptr;
    return effects[static_cast<size_t>(currentIndex)].get();
}

void DemoManager::hideCurrent() {
    if (host::Entity* effect = current()) effect->setActive(false);
}

void DemoManager::showCurrent() {
    host::Entity* effect = current();
    if (!effect) return;
    // An effect added after the positions were recorded has none, and is shown where it stands.
    if (static_cast<size_t>(currentIndex) < initPos.size())
        effect->setPosition(initPos[static_cast<size_t>(currentIndex)]);
    effect->setActive(true);
}

}  // namespace game
