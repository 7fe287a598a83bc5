/*
 * Fills a level-select tile from the stored best at begin: the mark is active only when there is a
 * best, and the text is its time or blank.
 */
#include "progress/level_best_tile.hpp"

#include "ballgame/engine/scene/entity.hpp"
#include "progress/best_store.hpp"

namespace game {

void LevelBestTile::onBegin() {
    const StoredBest stored = readBest(host(), scene);
    if (host::Entity* m = mark.get()) m->setActive(stored.best.has_value());
    if (host::TextLabel* t = bestText.get())
        t->text = stored.best ? formatSeconds(stored.best->milliseconds) : "";
}

}  // namespace game
