/*
 * Turns game events and game state into JSON Lines. Each event method builds one ordered object
 * with the frame and an event name and hands it to write(), which puts it on a line of its own.
 * snapshot() gathers far more: it walks the entity tree into nested objects, adds the counters and
 * settings, then writes the whole as a single line and flushes it.
 */
#include "host/trace/trace.hpp"

#include <algorithm>
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "ballgame/engine/base/services.hpp"
#include "ballgame/engine/script/script_registry.hpp"
#include "ballgame/engine/settings/settings_store.hpp"
#include "host/scene/scene_desc.hpp"
#include "host/scene/scene_tree.hpp"
#include "host/scene/trace_fields.hpp"

namespace host {

using json = nlohmann::ordered_json;

namespace {
// Texts come from scene files, saved records and scripts: bytes that are not UTF-8 become U+FFFD
// rather than aborting the dump.
std::string line(const json& j) {
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}
}  // namespace

Trace::Trace(const std::filesystem::path& file) {
    out_.open(file, platform::ReplacedFile::Shown::AsWritten);
}

void Trace::write(const json& j) {
    // Tested first so that no JSON is serialised once the output has failed.
    if (!out_.ok()) return;
    out_.write(line(j));
    out_.write("\n");
}

void Trace::flush() {
    out_.flush();
}

void Trace::log(int64_t frame, std::string_view text, bool isError) {
    write(json{{"frame", frame}, {"event", isError ? "error" : "log"}, {"text", text}});
}

void Trace::scene(int64_t frame, std::string_view name) {
    write(json{{"frame", frame}, {"event", "scene"}, {"name", name}});
}

void Trace::vibrate(int64_t frame) {
    write(json{{"frame", frame}, {"event", "vibrate"}});
}

void Trace::sound(int64_t frame, std::string_view entity, std::string_view clip) {
    write(json{{"frame", frame}, {"event", "sound"}, {"entity", entity}, {"clip", clip}});
}

void Trace::quit(int64_t frame) {
    write(json{{"frame", frame}, {"event", "quit"}});
}

void Trace::pause(int64_t frame, std::string_view cause) {
    write(json{{"frame", frame}, {"event", "pause"}, {"cause", cause}});
}

void Trace::resume(int64_t frame) {
    write(json{{"frame", frame}, {"event", "resume"}});
}

namespace {
// The entity's own fields; its children are added by the walk.
json entityJson(const Entity& e) {
    json j{{"name", e.name()}};
    if (!e.sceneId().empty()) j["id"] = e.sceneId();
    j["active"] = e.activeSelf();
    j["position"] = trace_fields::vec(e.position());
    j["euler"] = trace_fields::vec(e.eulerAngles());
    j["scale"] = trace_fields::vec(e.localScale());
    // The first component of each order, by order.
    std::vector<const Component*> traced;
    for (const auto& c : e.components()) {
        const int order = c->traceOrder();
        // Order 0 keeps a component out of the trace. Components with orders 2, 0, 1, 2 leave the
        // first 2 and the 1, and the sort below writes them as 1, 2.
        if (order == 0) continue;
        const auto same = [&](const Component* t) { return t->traceOrder() == order; };
        if (std::none_of(traced.begin(), traced.end(), same)) traced.push_back(c.get());
    }
    std::stable_sort(traced.begin(), traced.end(), [](const Component* x, const Component* y) {
        return x->traceOrder() < y->traceOrder();
    });
    for (const Component* c : traced) c->writeTrace(j);
    // Made last so the list follows the components' keys. snapshot() looks for this key to know
    // whether a deeper level needs a list.
    if (!e.children().empty()) j["children"] = json::array();
    return j;
}
}  // namespace

void Trace::snapshot(const TracedGame& game) {
    json entities = json::array();
    // Where each depth of the walk puts what it reaches: the list of the entity's parent. An
    // entity's json stays put while its subtree is walked, as no sibling follows it till then.
    std::vector<json*> into{&entities};
    game.tree().walk(WalkOf::Alive, [&](const WalkStep& step) {
        const auto depth = static_cast<size_t>(step.depth());
        // Drops the lists of deeper levels left by the subtree just finished. After entities at
        // depths 0, 1 and 2, a new one at depth 1 cuts the vector to two slots, and slot 1 is
        // still its parent's list. The walk must reach a parent before its children, or the slot
        // would be null.
        into.resize(depth + 1);
        into[depth]->push_back(entityJson(step.entity()));
        json& made = into[depth]->back();
        if (made.contains("children")) into.push_back(&made["children"]);
        return false;
    });
    json counters = json::object();
    // Counters are callables, read here, so they show their values at the moment of the snapshot.
    for (const auto& [name, read] : game.registry().counters()) counters[name] = read();
    json settings = json::object();
    for (const auto& entry : game.settings().entries()) {
        if (entry.isInt)
            settings[entry.key] = entry.intValue;
        else
            settings[entry.key] = entry.stringValue;
    }
    json snapshot{{"frame", game.time().frame},
                  {"event", "snapshot"},
                  {"scene", game.sceneName()},
                  {"gameTime", game.time().gameTime}};
    // A scene without a theme has no "theme" key at all, rather than an empty one.
    if (!game.sceneSettings().theme.empty()) snapshot["theme"] = game.sceneSettings().theme;
    snapshot["counters"] = counters;
    snapshot["settings"] = settings;
    snapshot["entities"] = entities;
    write(snapshot);
    flush();
}

}  // namespace host
