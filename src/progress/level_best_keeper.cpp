#include "progress/level_best_keeper.hpp"

#include <algorithm>

#include "ballgame/engine/scene/engine.hpp"
#include "ballgame/engine/settings/settings.hpp"
#include "collect/coins_manager.hpp"
#include "progress/best_store.hpp"
#include "progress/ghost_store.hpp"

namespace game {

void LevelBestKeeper::onBegin() {
    scene_ = host().sceneName();
    ball_ = host().findActive([](const host::Entity& e) { return e.compareTag("Player"); });
    path_.positions.reserve(kMaxGhostFrames);
}

void LevelBestKeeper::onTick() {
    if (finished_) return;
    // The same frame times the countdown subtracts, so the time agrees with what it showed.
    elapsed_ += host().time().frameDelta;
    if (const host::Entity* b = ball_.get(); b && path_.positions.size() < kMaxGhostFrames)
        path_.positions.push_back(b->position());
    if (const host::Entity* p = panel.get(); p && p->activeInHierarchy()) finish();
}

void LevelBestKeeper::finish() {
    // Only the first arrival counts: the goal fires again whenever the ball re-enters it.
    finished_ = true;
    // The counter is put back to 0 a frame after it went negative; a best is never below 0.
    const BestRecord run{std::max(CoinsManager::Coins, 0), toMilliseconds(elapsed_)};
    const StoredBest stored = readBest(host(), scene_);
    const bool better = !stored.best || beats(run, *stored.best);
    if (better && stored.writable) {
        // The best and its ghost land together or not at all.
        host::Settings::Batch both(host().settings());
        storeBest(host(), scene_, run);
        if (!path_.positions.empty() && readGhost(host(), scene_).writable)
            storeGhost(host(), scene_, path_);
    }
    if (host::TextLabel* t = timeText.get()) t->text = "Time " + formatFinish(run);
    if (host::TextLabel* t = bestText.get())
        t->text = better ? kNewBestText : "Best " + formatFinish(*stored.best);
}

}  // namespace game
