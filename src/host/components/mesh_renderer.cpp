/*
 * Turns a renderer's material names into pointers to the library's shared materials, and decides
 * which material each slot draws with. Drawing uses the shared ones until materials() is first
 * called, and this renderer's own copies after that.
 */
#include "ballgame/engine/components/mesh_renderer.hpp"

#include "ballgame/engine/base/services.hpp"
#include "host/components/component_services.hpp"
#include "host/scene/trace_fields.hpp"

namespace host {

void MeshRenderer::writeTrace(nlohmann::ordered_json& j) const {
    if (const Material* m = drawnMaterial(0))
        j["material"] =
            trace_fields::Json{{"name", m->name}, {"color", trace_fields::rgba(m->color)}};
}

void MeshRenderer::describe(ClassBuilder<MeshRenderer>& b) {
    b.field("mesh", &MeshRenderer::mesh)
        .field("materials", &MeshRenderer::materialNames)
        .field("enabled", &MeshRenderer::enabled)
        .field("castShadow", &MeshRenderer::castShadow);
}

void MeshRenderer::onAttach() {
    shared_.clear();
    for (const auto& n : materialNames) {
        Material* m = services().materials.get(n);
        if (!m) {
            // Unknown names still draw (white), and the log says which one is missing.
            services().log.error("material '" + n + "' of '" + entity().name() +
                                 "' is not defined");
            m = &services().materials.add(n);
        }
        shared_.push_back(m);
    }
    // Slot 0 is filled even when no names are given.
    if (shared_.empty()) shared_.push_back(&services().materials.add("Default"));
}

std::vector<Material>& MeshRenderer::materials() {
    // Copied on the first call, so edits made through the result leave other renderers of the same
    // material alone.
    if (own_.empty())
        for (const Material* m : shared_) own_.push_back(*m);
    return own_;
}

const Material* MeshRenderer::drawnMaterial(size_t i) const {
    if (!own_.empty()) return i < own_.size() ? &own_[i] : nullptr;
    return i < shared_.size() ? shared_[i] : nullptr;
}

}  // namespace host
