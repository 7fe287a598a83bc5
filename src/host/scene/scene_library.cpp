/*
 * Finds the scene files by the names written inside them and turns each into a SceneDesc when it
 * is first asked for. scan() fills the tables of scenes, prefabs and broken files; get() reads a
 * file, hands it to a SceneParser and caches the result until the next scan. The parser walks the
 * JSON tree once, replacing each prefab instance by a copy of the prefab's body with its
 * parameters filled in and its ids scoped, and checks last that no id occurs twice. The first
 * error stops it, with the file and place in the message.
 */
#include "host/scene/scene_library.hpp"

#include <algorithm>
#include <cctype>
#include <new>
#include <string_view>
#include <unordered_set>

#include "host/base/json_file.hpp"
#include "host/look/theme_library.hpp"

namespace host {

namespace {

// Parses one scene file, expanding prefab instances as it goes.
class SceneParser {
  public:
    // Prefabs and themes are held by reference or pointer and must outlive the parser. Without
    // themes, a scene that names one is refused. One parser serves one scene, since its counters
    // and the prefabs it has read are not reset.
    SceneParser(const std::map<std::string, AssetFile>& prefabs, const ThemeLibrary* themes,
                std::string file)
        : prefabs_(prefabs), themes_(themes), file_(std::move(file)) {}

    // Moves the fields of components out of `root`.
    bool scene(FieldValue& root, SceneDesc& out) {
        if (root.kind != FieldValue::Kind::Object)
            return fail(root, "a scene file holds an object");
        out.file = file_;
        for (auto& [key, v] : root.members) {
            if (key == "name") {
                if (!string(v, out.name)) return false;
            } else if (key == "settings") {
                if (!settings(v, out.settings)) return false;
            } else if (key == "entities") {
                if (v.kind != FieldValue::Kind::Array)
                    return fail(v, "'entities' must be an array");
                for (auto& e : v.items) {
                    // The entity is built in place at the back of the list, so a failure leaves a
                    // half-filled one behind. The output is usable only when scene() returns true.
                    out.entities.emplace_back();
                    if (!entity(e, {}, out.entities.back(), 0)) return false;
                }
            } else if (key != "comment") {
                return fail(v, "unknown key '" + key + "' (expected name, settings, entities)");
            }
        }
        if (out.name.empty()) return fail(root, "the scene has no 'name'");
        // Ids can only be checked now, once prefab expansion has given them their full scoped
        // form.
        return checkIds(out);
    }

    std::string error;

  private:
    // Returns false always, so a caller can record the error and leave in one statement.
    bool fail(const FieldValue& v, const std::string& what) {
        error = location(v) + ": " + what;
        return false;
    }
    std::string location(const FieldValue& v) const {
        const std::string_view at = v.where.empty() ? std::string_view("/") : v.where;
        const std::string_view trail =
            prefabTrail_.empty() ? std::string_view() : prefabTrail_.back();
        // The 10 is for " at ", " (in " and the closing bracket.
        std::string where;
        where.reserve(file_.size() + at.size() + trail.size() + 10);
        where.append(file_).append(" at ").append(at);
        if (!trail.empty()) where.append(" (in ").append(trail).append(")");
        return where;
    }

    bool string(const FieldValue& v, std::string& out) {
        if (v.kind != FieldValue::Kind::String)
            return fail(v, std::string("expected a string, got ") + v.kindName());
        out = v.text;
        return true;
    }
    bool vec3(const FieldValue& v, Vec3& out) {
        if (v.kind != FieldValue::Kind::Array || v.items.size() != 3 ||
            !std::all_of(v.items.begin(), v.items.end(),
                         [](const FieldValue& i) { return i.isNumber(); }))
            return fail(v, "expected [x, y, z] numbers");
        out = Vec3(v.items[0].asDouble(), v.items[1].asDouble(), v.items[2].asDouble());
        return true;
    }
    bool settings(const FieldValue& v, SceneSettings& s) {
        if (v.kind != FieldValue::Kind::Object) return fail(v, "'settings' must be an object");
        for (const auto& [key, x] : v.members) {
            std::string why;
            if (key == "theme") {
                if (!string(x, s.theme)) return false;
                // The name is checked here, which lets the lookup after the loop be followed
                // without another test.
                const SceneLook* theme = themes_ ? themes_->find(s.theme) : nullptr;
                if (!theme)
                    return fail(x, "unknown theme '" + s.theme + "' (expected one of " +
                                       (themes_ ? themes_->names() : std::string()) + ")");
            } else if (key == "gravity") {
                if (!vec3(x, s.gravity)) return false;
            } else if (SceneLook::readKey(key, x, s.look, why)) {
                if (!why.empty()) return fail(x, why);
            } else {
                return fail(x, "unknown setting '" + key + "' (expected theme, " +
                                   SceneLook::kKeys + ", gravity)");
            }
        }
        // The scene's own values win over its theme's, whichever comes first in the file.
        if (!s.theme.empty()) s.look.inherit(*themes_->find(s.theme));
        return true;
    }

    // The first scope already holds the whole path of the instances around it, so one prefix is
    // enough: "lamp" inside "a/b" becomes "a/b/lamp".
    std::string scopedId(const std::vector<std::string>& scopes, const std::string& id) const {
        return scopes.empty() ? id : scopes.front() + "/" + id;
    }

    // Adds to what `out` already has, so "components" and "scripts" share one list in file order,
    // and a prefab instance appends to the list of the prefab's root.
    bool components(FieldValue& v, bool script, EntityDesc& out) {
        if (v.kind != FieldValue::Kind::Array)
            return fail(
                v, std::string("'") + (script ? "scripts" : "components") + "' must be an array");
        for (auto& c : v.items) {
            if (c.kind != FieldValue::Kind::Object)
                return fail(c, "expected an object with a 'type'");
            ComponentDesc d;
            d.script = script;
            // Stored as text because the prefab trail is gone by the time SceneBuilder reports a
            // bad field.
            d.where = location(c);
            for (auto& [key, x] : c.members) {
                if (key == "type") {
                    if (!string(x, d.type)) return false;
                } else {
                    // Every key but "type" is taken for a field, unchecked; SceneBuilder refuses
                    // unknown ones, as only the class info knows them. The value is moved out, so
                    // the tree cannot be parsed a second time.
                    d.fields.emplace_back(key, std::move(x));
                }
            }
            if (d.type.empty()) return fail(c, "missing 'type'");
            out.components.push_back(std::move(d));
        }
        return true;
    }

    // `scopes` lists the prefab instances around this entity, innermost first. `depth` counts
    // nested prefabs, not children, which pass it on unchanged, so ordinary hierarchies do not use
    // up the nesting limit.
    bool entity(FieldValue& v, const std::vector<std::string>& scopes, EntityDesc& out, int depth) {
        if (v.kind != FieldValue::Kind::Object) return fail(v, "an entity is an object");
        if (const FieldValue* p = v.member("prefab"))
            return prefabInstance(v, *p, scopes, out, depth);
        // Counted after the prefab branch, so an instance counts once, through its expanded body.
        // Testing before each entity is filled in stops prefabs that multiply, such as ten
        // instances of a prefab of ten, before they use up the memory.
        if (++entities_ > SceneLibrary::kMaxEntities)
            return fail(v, "the scene makes more than " +
                               std::to_string(SceneLibrary::kMaxEntities) +
                               " entities, prefabs expanded");
        out.where = location(v);
        out.scopes = scopes;
        for (auto& [key, x] : v.members) {
            bool ok = true;
            if (key == "id") {
                std::string id;
                ok = string(x, id);
                if (ok) out.ids.insert(out.ids.begin(), scopedId(scopes, id));
            } else if (key == "name") {
                ok = string(x, out.name);
            } else if (key == "tag") {
                ok = string(x, out.tag);
            } else if (key == "active") {
                if (x.kind != FieldValue::Kind::Bool)
                    return fail(x, "'active' must be true or false");
                out.active = x.boolean;
            } else if (key == "position") {
                ok = vec3(x, out.position);
            } else if (key == "rotation") {
                ok = vec3(x, out.rotation);
            } else if (key == "scale") {
                // A single number scales all three axes alike: 2 means (2, 2, 2).
                if (x.isNumber())
                    out.scale = Vec3(static_cast<float>(x.asDouble()));
                else
                    ok = vec3(x, out.scale);
            } else if (key == "components") {
                ok = components(x, false, out);
            } else if (key == "scripts") {
                ok = components(x, true, out);
            } else if (key == "children") {
                if (x.kind != FieldValue::Kind::Array)
                    return fail(x, "'children' must be an array");
                for (auto& c : x.items) {
                    out.children.emplace_back();
                    if (!entity(c, scopes, out.children.back(), depth)) return false;
                }
            } else if (key != "comment") {
                return fail(x, "unknown key '" + key +
                                   "' (expected id, name, tag, active, position, rotation, scale, "
                                   "components, scripts, children, prefab)");
            }
            if (!ok) return false;
        }
        // Falls back on the id as written, without its scope: an entity stored as "door1/hinge" is
        // called "hinge". A stored id means that the member is there, so the lookup cannot come
        // back null.
        if (out.name.empty()) out.name = out.ids.empty() ? "Entity" : v.member("id")->text;
        return true;
    }

    // Replaces "$param" values and "${param}" inside strings.
    bool substitute(FieldValue& v, const FieldValue& params, const std::string& prefab) {
        if (v.kind == FieldValue::Kind::String) {
            // A string that is nothing but "$name" takes the parameter's whole value and kind, so
            // "$pos" can become an array of three numbers. A lone "$" stays text.
            if (v.text.size() > 1 && v.text[0] == '$' && v.text[1] != '{') {
                const FieldValue* p = params.member(v.text.substr(1));
                if (!p)
                    return fail(v,
                                "prefab '" + prefab + "' uses unknown parameter '" + v.text + "'");
                const std::string where = v.where;
                v = *p;
                // Keeps the place of use, so a later error about the value points into the
                // prefab's body and not at where the parameter was given.
                v.where = where;
                return true;
            }
            size_t pos;
            // Each turn replaces the first "${name}" left: with n = 3, "Brick ${n}" becomes "Brick
            // 3". Only strings and whole numbers have a form here; a fraction or an array is
            // refused.
            while ((pos = v.text.find("${")) != std::string::npos) {
                const size_t end = v.text.find('}', pos);
                if (end == std::string::npos) return fail(v, "unclosed '${' in '" + v.text + "'");
                const std::string name = v.text.substr(pos + 2, end - pos - 2);
                const FieldValue* p = params.member(name);
                if (!p)
                    return fail(v, "prefab '" + prefab + "' uses unknown parameter '" + name + "'");
                std::string text;
                if (p->kind == FieldValue::Kind::String)
                    text = p->text;
                else if (p->kind == FieldValue::Kind::Int)
                    text = std::to_string(p->integer);
                else
                    return fail(v, "parameter '" + name +
                                       "' must be a string or whole number to go inside a string");
                v.text.replace(pos, end - pos + 1, text);
            }
            return true;
        }
        for (auto& i : v.items)
            if (!substitute(i, params, prefab)) return false;
        for (auto& [k, m] : v.members)
            if (!substitute(m, params, prefab)) return false;
        return true;
    }

    // Expands one instance into `out`: the parameters are settled, the body is copied and filled
    // in, and the copy is parsed as an ordinary entity one level deeper. The instance's own keys
    // are applied last, on top of that result. If the body is itself an instance, the same steps
    // run again inside.
    bool prefabInstance(FieldValue& v, const FieldValue& nameValue,
                        const std::vector<std::string>& scopes, EntityDesc& out, int depth) {
        std::string prefab;
        if (!string(nameValue, prefab)) return false;
        // The scene's own instances have depth 0, so nine levels pass and the tenth is refused.
        // This is what ends a prefab that includes itself.
        if (depth > 8) return fail(v, "prefabs nested too deeply (a prefab that includes itself?)");
        auto it = prefabs_.find(prefab);
        if (it == prefabs_.end()) return fail(nameValue, "unknown prefab '" + prefab + "'");
        const PrefabFile* read = prefabFile(prefab, it->second);
        if (!read) return false;
        const FieldValue* file = &read->tree;
        const FieldValue* body = file->member("entity");
        if (file->kind != FieldValue::Kind::Object || !body)
            return fail(nameValue, "prefab file " + it->second.label() + " has no 'entity'");
        // Parameters: the prefab's defaults, then the instance's values for declared names only.
        FieldValue params;
        params.kind = FieldValue::Kind::Object;
        // The defaults also serve as the list of declared names: the loop below replaces values
        // but adds none.
        if (const FieldValue* d = file->member("params")) params = *d;
        if (const FieldValue* given = v.member("params")) {
            if (given->kind != FieldValue::Kind::Object)
                return fail(*given, "'params' must be an object");
            for (const auto& [k, x] : given->members) {
                auto slot = std::find_if(params.members.begin(), params.members.end(),
                                         [&k = k](const auto& m) { return m.first == k; });
                if (slot == params.members.end())
                    return fail(x, "prefab '" + prefab + "' has no parameter '" + k + "'");
                slot->second = x;
            }
        }
        // A default of null marks a parameter the instance must give. Checked after merging, so
        // giving null explicitly is refused as well.
        for (const auto& [k, x] : params.members)
            if (x.kind == FieldValue::Kind::Null)
                return fail(v, "prefab '" + prefab + "' needs parameter '" + k + "'");
        // A copy, because substitution and parsing both change it while the file's tree serves
        // later instances.
        FieldValue expanded = *body;
        std::string instanceId;
        if (const FieldValue* id = v.member("id")) {
            if (!string(*id, instanceId)) return false;
        } else {
            // An unnamed instance still needs a scope of its own, or the ids inside two of them
            // would clash. They become "brick#1", "brick#2" and so on, with one count running over
            // all prefabs of the scene.
            instanceId = prefab + "#" + std::to_string(++anonymous_);
        }
        const std::string scope = scopedId(scopes, instanceId);
        // For an instance "b" inside an instance "a" this gives "a/b", "a": the order in which
        // SceneBuilder tries a reference.
        std::vector<std::string> inner{scope};
        inner.insert(inner.end(), scopes.begin(), scopes.end());
        // Pushed only around the parsing of the body. The instance's own keys, read further down,
        // stand in the surrounding file, and their errors must say so.
        prefabTrail_.push_back(read->trail);
        const std::string savedFile = file_;
        bool ok = substitute(expanded, params, prefab) && entity(expanded, inner, out, depth + 1);
        prefabTrail_.pop_back();
        if (!ok) return false;
        // The instance's id goes first and so becomes the entity's own; the id in the prefab's
        // body stays as an alias. Instance "door1" of a root "hinge" answers to "door1" and
        // "door1/hinge".
        out.ids.insert(out.ids.begin(), scope);
        out.where = location(v) + " (prefab '" + prefab + "')";
        // The instance may override the root's pose and looks, and add children and scripts.
        for (auto& [key, x] : v.members) {
            bool good = true;
            if (key == "prefab" || key == "params" || key == "id" || key == "comment") continue;
            if (key == "name")
                good = string(x, out.name);
            else if (key == "tag")
                good = string(x, out.tag);
            else if (key == "active") {
                if (x.kind != FieldValue::Kind::Bool)
                    return fail(x, "'active' must be true or false");
                out.active = x.boolean;
            } else if (key == "position")
                good = vec3(x, out.position);
            else if (key == "rotation")
                good = vec3(x, out.rotation);
            else if (key == "scale") {
                if (x.isNumber())
                    out.scale = Vec3(static_cast<float>(x.asDouble()));
                else
                    good = vec3(x, out.scale);
            } else if (key == "components")
                good = components(x, false, out);
            else if (key == "scripts")
                good = components(x, true, out);
            else if (key == "children") {
                if (x.kind != FieldValue::Kind::Array)
                    return fail(x, "'children' must be an array");
                for (auto& c : x.items) {
                    out.children.emplace_back();
                    // Uses the outer scopes: children added by the instance belong to the scene
                    // around it, so their ids take no prefix from this instance.
                    if (!entity(c, scopes, out.children.back(), depth)) return false;
                }
            } else
                return fail(x, "unknown key '" + key + "' on a prefab instance");
            if (!good) return false;
        }
        return true;
    }

    // A prefab file is read once per scene, however many instances the scene holds.
    struct PrefabFile {
        FieldValue tree;
        std::string trail;  // what the places inside it say
    };
    // Returns null with `error` set when the file cannot be read. The pointer stays good while
    // nested prefabs are read, because a std::map does not move its entries when others are added.
    const PrefabFile* prefabFile(const std::string& prefab, const AssetFile& f) {
        if (auto it = read_.find(prefab); it != read_.end()) return &it->second;
        PrefabFile file;
        std::string err;
        if (!readJsonFile(*f.assets, f.name, file.tree, err)) {
            error = err;
            return nullptr;
        }
        file.trail = "prefab '" + prefab + "', " + f.label();
        return &read_.emplace(prefab, std::move(file)).first->second;
    }

    // The first id met twice, in file order; the ids stay in the scene, so views of them do.
    bool checkIds(const SceneDesc& s) {
        std::unordered_set<std::string_view> seen;
        for (const auto& e : s.entities)
            if (!idsOnce(e, seen)) return false;
        return true;
    }
    bool idsOnce(const EntityDesc& e, std::unordered_set<std::string_view>& seen) {
        for (const auto& id : e.ids)
            if (!seen.insert(id).second) {
                error = e.where + ": id '" + id + "' is used twice";
                return false;
            }
        for (const auto& c : e.children)
            if (!idsOnce(c, seen)) return false;
        return true;
    }

    const std::map<std::string, AssetFile>& prefabs_;
    const ThemeLibrary* themes_;
    std::string file_;
    std::vector<std::string> prefabTrail_;
    std::map<std::string, PrefabFile> read_;
    int anonymous_ = 0;
    size_t entities_ = 0;
};

}  // namespace

// Starts afresh, which also frees every scene get() has handed out. A file that cannot be read or
// has no name is set aside as broken and the scan goes on; a folder that cannot be listed, or a
// name used by two files, fails the whole scan.
bool SceneLibrary::scan(const std::vector<SceneFolder>& sceneFolders,
                        const platform::AssetReader& prefabAssets, const std::string& prefabFolder,
                        std::string& error) {
    files_.clear();
    cache_.clear();
    broken_.clear();
    brokenFiles_.clear();
    prefabFiles_.clear();
    std::vector<std::string> names;
    std::string missing;
    // The result decides only whether there are prefabs: a folder that cannot be listed means
    // none, and its message is dropped.
    if (prefabAssets.list(prefabFolder, ".json", names, missing)) {
        for (const auto& n : names) {
            const std::string file = n.substr(n.rfind('/') + 1);
            // A prefab is known by its file name without ".json", so "prefabs/brick.json" is
            // "brick". Without a slash, rfind() gives npos and adding 1 wraps to 0, which keeps
            // the whole name.
            prefabFiles_[file.substr(0, file.size() - 5)] = AssetFile{&prefabAssets, n};
        }
    }
    for (const auto& folder : sceneFolders) {
        names.clear();
        if (!folder.assets->list(folder.folder, ".json", names, error)) return false;
        for (const auto& n : names) {
            const AssetFile f{folder.assets, n};
            std::string name, err;
            bool named;
            // Running out of memory on one file marks that file as broken and leaves the others
            // usable.
            try {
                named = readTopLevelString(*f.assets, f.name, "name", name, err);
            } catch (const std::bad_alloc&) {
                named = false;
                err = f.label() + ": too large to read in the memory left";
            }
            if (!named || name.empty()) {
                // The message and the file go in together: brokenFileFor() relies on both lists
                // having the same order.
                broken_.push_back(err.empty() ? f.label() + ": the scene has no \"name\"" : err);
                brokenFiles_.push_back(f);
                continue;
            }
            // emplace() leaves an existing entry alone, so `it` still shows the file that had the
            // name first and the message can give both.
            auto [it, fresh] = files_.emplace(name, f);
            if (!fresh) {
                error = "scene name \"" + name + "\" is used by both " + it->second.label() +
                        " and " + f.label();
                return false;
            }
        }
    }
    return true;
}

namespace {

// "Level 1" and "level01": lower-case letters and digits, no leading zeros.
std::string looseName(std::string_view s) {
    std::string out;
    for (const char c : s) {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            // A zero is dropped unless a digit stands right before it in the result: "level01"
            // gives "level1", while "level10" keeps its zero.
            const bool leadingZero =
                c == '0' && (out.empty() || !std::isdigit(static_cast<unsigned char>(out.back())));
            if (!leadingZero) out += c;
        }
    }
    return out;
}

}  // namespace

// Makes a guess for an error message, first by a broken file's contents and then by its name.
// Returns that file's recorded error, or an empty string when nothing fits. It reads the broken
// files anew at each call, which only the failing path of get() pays for.
std::string SceneLibrary::brokenFileFor(const std::string& name) const {
    if (brokenFiles_.empty() || name.empty()) return {};
    // A name is a JSON string in the file; an escape in it is missed, the file name may still say.
    const std::string quoted = "\"" + name + "\"";
    for (size_t i = 0; i < brokenFiles_.size(); ++i) {
        std::string text, unreadable;
        if (brokenFiles_[i].assets->read(brokenFiles_[i].name, text, unreadable) &&
            text.find(quoted) != std::string::npos)
            return broken_[i];
    }
    const std::string loose = looseName(name);
    for (size_t i = 0; i < brokenFiles_.size(); ++i) {
        std::string_view file = brokenFiles_[i].name;
        file = file.substr(file.rfind('/') + 1);
        file = file.substr(0, file.size() - 5);  // ".json"
        // A name without any ASCII letter or digit reduces to nothing and would match every file
        // name that does the same, so it is left out.
        if (!loose.empty() && looseName(file) == loose) return broken_[i];
    }
    return {};
}

std::vector<std::string> SceneLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [n, f] : files_) out.push_back(n);
    return out;
}

// Returns null with `error` set on failure, and failures are not cached, so the next call reads
// the file again. The scene belongs to the cache: do not keep the pointer across a scan().
const SceneDesc* SceneLibrary::get(const std::string& name, std::string& error) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second.get();
    auto f = files_.find(name);
    if (f == files_.end()) {
        error = "no scene named \"" + name + "\"";
        if (const std::string why = brokenFileFor(name); !why.empty())
            error += "; the broken file that may hold it: " + why;
        return nullptr;
    }
    // Nothing is kept until the scene is whole, so running out of memory half-way loses nothing.
    try {
        FieldValue root;
        if (!readJsonFile(*f->second.assets, f->second.name, root, error)) return nullptr;
        auto desc = parse(std::move(root), f->second.label(), error);
        if (!desc) return nullptr;
        auto& slot = cache_[name];
        slot = std::move(desc);
        return slot.get();
    } catch (const std::bad_alloc&) {
        // An entry left without a scene would count as a hit next time and return null with no
        // error.
        cache_.erase(name);
        error = f->second.label() + ": the scene is too large to load in the memory left";
        return nullptr;
    }
}

// For callers that keep their tree: the parser moves field values out of what it is given, so it
// gets a copy.
std::unique_ptr<SceneDesc> SceneLibrary::parse(const FieldValue& root, const std::string& file,
                                               std::string& error) const {
    FieldValue copy = root;
    return parse(std::move(copy), file, error);
}

std::unique_ptr<SceneDesc> SceneLibrary::parse(FieldValue&& root, const std::string& file,
                                               std::string& error) const {
    auto desc = std::make_unique<SceneDesc>();
    SceneParser parser(prefabFiles_, themes_, file);
    // On failure the half-built scene is freed here, and callers see either a whole scene or null.
    if (!parser.scene(root, *desc)) {
        error = parser.error;
        return nullptr;
    }
    return desc;
}

}  // namespace host
