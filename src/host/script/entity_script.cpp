#include "ballgame/engine/script/entity_script.hpp"

#include "ballgame/engine/scene/engine.hpp"
#include "host/scene/engine_key_maker.hpp"
#include "host/scene/entity_context.hpp"

namespace host {

// A script's engine is its entity's: the tree hands each entity the engine it belongs to.
Engine& EntityScript::host() const {
    return entity().context(EngineKeyMaker::key()).engine;
}

}  // namespace host
