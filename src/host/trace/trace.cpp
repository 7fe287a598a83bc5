#include "host/trace/trace.hpp"

#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/components/mesh_renderer.hpp"
#include "host/components/particle_emitter.hpp"
#include "host/core/host.hpp"
#include "host/scene/scene_desc.hpp"
#include "host/scene/scene_tree.hpp"
#include "host/script/script_registry.hpp"
#include "host/settings/settings_store.hpp"
#include "host/ui/ui_components.hpp"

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
json vec(Vec3 v) {
    return json::array({v.x, v.y, v.z});
}

json rgba(const Rgba& c) {
    return json::array({c.r, c.g, c.b, c.a});
}

json outline(float width, const Rgba& color) {
    return json{{"width", width}, {"color", rgba(color)}};
}

const char* shapeName(ImageShape shape) {
    for (const auto& [name, value] : EnumCodes<ImageShape>::values)
        if (value == shape) return name;
    return "";
}

// The entity's own fields; its children are added by the walk.
json entityJson(const Entity& e) {
    json j{{"name", e.name()}};
    if (!e.sceneId().empty()) j["id"] = e.sceneId();
    j["active"] = e.activeSelf();
    j["position"] = vec(e.position());
    j["euler"] = vec(e.eulerAngles());
    j["scale"] = vec(e.localScale());
    if (const auto* l = e.getComponent<TextLabel>()) {
        j["text"] = l->text;
        if (l->outline > 0) j["textOutline"] = outline(l->outline, l->outlineColor);
    }
    if (const auto* i = e.getComponent<ImageElement>()) {
        j["color"] = rgba(i->color);
        if (i->shape != ImageShape::Rect) j["shape"] = shapeName(i->shape);
        if (i->outline > 0) j["imageOutline"] = outline(i->outline, i->outlineColor);
    }
    if (const auto* s = e.getComponent<SliderControl>()) j["value"] = s->value();
    if (const auto* p = e.getComponent<ParticleEmitter>()) j["particles"] = p->particles().size();
    if (const auto* r = e.getComponent<MeshRenderer>())
        if (const Material* m = r->drawnMaterial(0))
            j["material"] = json{{"name", m->name}, {"color", rgba(m->color)}};
    if (!e.children().empty()) j["children"] = json::array();
    return j;
}
}  // namespace

void Trace::snapshot(Host& host) {
    json entities = json::array();
    // Where each depth of the walk puts what it reaches: the list of the entity's parent. An
    // entity's json stays put while its subtree is walked, as no sibling follows it till then.
    std::vector<json*> into{&entities};
    host.tree().walk(WalkOf::Alive, [&](const WalkStep& step) {
        const auto depth = static_cast<size_t>(step.depth());
        into.resize(depth + 1);
        into[depth]->push_back(entityJson(step.entity()));
        json& made = into[depth]->back();
        if (made.contains("children")) into.push_back(&made["children"]);
        return false;
    });
    json counters = json::object();
    for (const auto& [name, read] : host.registry().counters()) counters[name] = read();
    json settings = json::object();
    for (const auto& entry : host.settings().entries()) {
        if (entry.isInt)
            settings[entry.key] = entry.intValue;
        else
            settings[entry.key] = entry.stringValue;
    }
    json snapshot{{"frame", host.time().frame},
                  {"event", "snapshot"},
                  {"scene", host.sceneName()},
                  {"gameTime", host.time().gameTime}};
    if (!host.sceneSettings().theme.empty()) snapshot["theme"] = host.sceneSettings().theme;
    snapshot["counters"] = counters;
    snapshot["settings"] = settings;
    snapshot["entities"] = entities;
    write(snapshot);
    flush();
}

}  // namespace host
