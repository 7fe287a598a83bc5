/*
 * Drives the assembled game through a fixed cycle of ten actions, one on every second frame. The
 * caller runs start once, then step repeatedly; step lets nextAction queue a click or a scene
 * change and then runs the frame. Targets are computed from the saved state and settings, so the
 * position in the cycle is the only progress kept here.
 */
#include "shop_loop.hpp"

#include <algorithm>

#include "game/register_game.hpp"
#include "host/core/game_assembly.hpp"
#include "host/core/host.hpp"
#include "host/core/input_router.hpp"
#include "host/ui/input_event.hpp"
#include "host/ui/ui_system.hpp"
#include "progress/scene_names.hpp"
#include "shop/save_manager.hpp"

namespace kill_test {
namespace {

constexpr int kEntries = 10;

}  // namespace

namespace {

// The config holds only a pointer to `store`, so the caller can read the game's writes from that
// same store between frames.
host::AssemblyConfig shopConfig(host::SettingsStore& store, const std::filesystem::path& assets) {
    host::AssemblyConfig config;
    config.classes = game::registerAll;
    config.host.assets = assets;
    config.host.echoLog = false;
    config.settings = &store;
    return config;
}

}  // namespace

// host_ points into game_, so game_ has to be constructed first.
ShopLoop::ShopLoop(host::SettingsStore& store, const std::filesystem::path& assets)
    : game_(shopConfig(store, assets)), host_(&game_.host()) {}

ShopLoop::~ShopLoop() = default;

bool ShopLoop::start(std::string& error) {
    if (!game_.start(error)) return false;
    return host_->loadSceneNow("Menu", error);
}

// Queues the click only if the element exists and is active; otherwise the loop stops with an
// error naming the scene.
bool ShopLoop::click(const std::string& element, std::string& error) {
    host::Entity* e = host_->findByName(element);
    if (!e || !e->activeInHierarchy()) {
        error =
            "scene \"" + host_->sceneName() + "\" has no active element named \"" + element + "\"";
        return false;
    }
    host_->input().queue({host::InputEvent::Type::Click, 0, {}, element});
    return true;
}

bool ShopLoop::nextAction(std::string& error) {
    const game::SaveManager* save = game::SaveManager::Instance.get();
    const auto record = [&](auto field) { return save && save->state ? (*save->state).*field : 0; };
    // Wraps into 0..9, even for a negative `active`: 8 with step 3 gives 21 % 10 = 1. Steps 3 and
    // 7 share no factor with 10, so repeated choices pass through all ten entries.
    const auto entry = [](int32_t active, int step) {
        return std::to_string(((active % kEntries) + kEntries + step) % kEntries);
    };
    switch (action_++) {
        case 0:
            return click("ShopButton", error);
        case 1:
            return click("Color " + entry(record(&game::SaveState::activeColor), 3), error);
        case 2:
            return click("ColorBuySetButton", error);
        case 3:
            return click("Trail " + entry(record(&game::SaveState::activeTrail), 7), error);
        case 4:
            return click("TrailBuySetButton", error);
        case 5:
            return click("BackButton", error);
        case 6:
            return click("LevelsButton", error);
        case 7: {
            const int levels = game::scenes::levelCount(
                [this](const std::string& scene) { return host_->hasScene(scene); });
            // The inner max keeps clamp's upper bound at least 1 when no level scene is found. A
            // saved 7 with 5 levels picks 5.
            const int32_t level =
                std::clamp(game_.settings().getInt("level", 1), 1, std::max(levels, 1));
            return click(game::scenes::levelName(level) + " Button", error);
        }
        case 8:
            // The goal reached: the level's completion panel shows.
            if (host::Entity* panel = host_->findByName("CompletePanel")) panel->setActive(true);
            return click("NextButton", error);
        default:
            action_ = 0;
            host_->loadScene("Menu");
            return true;
    }
}

bool ShopLoop::step(std::string& error) {
    // A click, then a frame for the scene it opened to begin.
    if (clickFrame_ && !nextAction(error)) return false;
    // Starts true, so odd frames act and even ones only run; a full cycle takes 20 frames.
    clickFrame_ = !clickFrame_;
    host_->frame(1.0f / 60.0f);
    return true;
}

}  // namespace kill_test
