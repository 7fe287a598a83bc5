/*
 * Builds a scene in two passes over staged entities: makeEntity() creates them all with their
 * components, then setFields() fills in the fields, so a reference may name an entity that comes
 * later in the file. stage() runs both and throws everything away on the first error; commit()
 * then moves the result into the live scene. The descriptions are held by pointer and must outlive
 * the builder.
 */
#include "host/scene/scene_builder.hpp"

#include "ballgame/engine/script/script_registry.hpp"
#include "host/physics/physics_world.hpp"
#include "host/scene/engine_key_maker.hpp"
#include "host/scene/scene_tree.hpp"

namespace host {

// Covers a builder dropped without commit(). After a failed stage() this discards a second time,
// so discardStaged() has to cope with nothing being staged.
SceneBuilder::~SceneBuilder() {
    if (!committed_) discard();
}

bool SceneBuilder::makeEntity(const EntityDesc& d, Entity* parent, std::string& error) {
    Entity* e = &tree_.createStaged(d.name, parent);
    e->setTag(d.tag);
    e->setStartingActive(EngineKeyMaker::key(), d.active);
    e->setStartingPose(EngineKeyMaker::key(), d.position, quatFromEuler(d.rotation), d.scale);
    if (!d.ids.empty()) e->setSceneId(EngineKeyMaker::key(), d.ids.front());
    // Recorded before the children are made, so staged_ lists parents ahead of their children, and
    // commit() returns them in that order.
    staged_.push_back({&d, e});
    // Aliases go in as well, so a prefab's root is found by the instance's id and by its own
    // scoped one.
    for (const auto& id : d.ids) ids_[id] = e;
    for (const auto& c : d.components) {
        const ClassInfo* info = registry_.find(c.type);
        if (!info) {
            error = c.where + ": unknown " + std::string(c.script ? "script" : "component") + " '" +
                    c.type + "'";
            return false;
        }
        if (info->isScript != c.script) {
            error = c.where + ": '" + c.type + "' is a " +
                    (info->isScript ? "script" : "component") + "; list it under " +
                    (info->isScript ? "\"scripts\"" : "\"components\"");
            return false;
        }
        e->addComponent(EngineKeyMaker::key(), info->create(), info);
    }
    for (const auto& child : d.children)
        if (!makeEntity(child, e, error)) return false;
    return true;
}

bool SceneBuilder::setFields(std::string& error) {
    for (const Staged& s : staged_) {
        const std::vector<std::string>& scopes = s.desc->scopes;
        // Looks a reference up from the innermost prefab instance outwards, then as a plain scene
        // id. With scopes "a/b" and "a", the id "x" is tried as "a/b/x", "a/x" and then "x".
        DecodeContext ctx{registry_, [&](const std::string& id) -> Entity* {
                              for (const auto& scope : scopes)
                                  if (auto it = ids_.find(scope + "/" + id); it != ids_.end())
                                      return it->second;
                              auto it = ids_.find(id);
                              return it == ids_.end() ? nullptr : it->second;
                          }};
        for (size_t i = 0; i < s.desc->components.size(); ++i) {
            const ComponentDesc& cd = s.desc->components[i];
            // The index matches because makeEntity() added one component per description, in the
            // same order. It also refused types without class info, which is why the info is used
            // unchecked below.
            Component& c = *s.entity->components()[i];
            const ClassInfo& info = *c.classInfo();
            for (const auto& [name, value] : cd.fields) {
                const FieldInfo* f = info.field(name);
                if (!f) {
                    std::string known;
                    for (const auto& k : info.fields) known += (known.empty() ? "" : ", ") + k.name;
                    error = cd.where + ": " + cd.type + " has no field '" + name + "'" +
                            (known.empty() ? " (it has no fields)" : " (fields: " + known + ")");
                    return false;
                }
                std::string why;
                if (!f->decode(c, value, ctx, why)) {
                    error =
                        cd.where + ": " + cd.type + "." + name + " at " + value.where + ": " + why;
                    return false;
                }
            }
            std::string field, why;
            // Runs after all the fields of the component are set, so it can judge values against
            // each other. It names the offending field, and the place is added only if the scene
            // gave that field.
            if (info.check && !info.check(c, field, why)) {
                error = cd.where + ": " + cd.type + "." + field;
                for (const auto& [name, value] : cd.fields)
                    if (name == field) error += " at " + value.where;
                error += ": " + why;
                return false;
            }
        }
    }
    return true;
}

bool SceneBuilder::stage(std::string& error) {
    for (const auto& e : desc_.entities)
        if (!makeEntity(e, nullptr, error)) {
            error = "scene \"" + desc_.name + "\" refused: " + error;
            discard();
            return false;
        }
    if (!setFields(error)) {
        error = "scene \"" + desc_.name + "\" refused: " + error;
        discard();
        return false;
    }
    return true;
}

void SceneBuilder::discard() {
    tree_.discardStaged();
    staged_.clear();
}

// Call it once, after stage() has returned true. Gravity waits until here so that a refused scene
// leaves the physics world as it was.
std::vector<Entity*> SceneBuilder::commit() {
    committed_ = true;
    physics_.setGravity(desc_.settings.gravity);
    tree_.commitStaged();
    std::vector<Entity*> entities;
    for (const Staged& s : staged_) entities.push_back(s.entity);
    return entities;
}

}  // namespace host
