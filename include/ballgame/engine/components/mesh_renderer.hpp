// Draws one of the unit meshes with the scene's materials, shared or its own copies.
#pragma once
#ifndef BALLGAME_LAYER_COMPONENTS
#error "a header of the engine's components layer: no layer below it may include it"
#endif

#include <string>
#include <vector>

#include "ballgame/engine/base/draw_kinds.hpp"
#include "ballgame/engine/look/material.hpp"
#include "ballgame/engine/scene/component.hpp"
#include "ballgame/engine/script/class_builder.hpp"

namespace host {

using render::MeshKind;

template <>
struct EnumCodes<MeshKind> {
    static constexpr std::pair<const char*, MeshKind> values[] = {
        {"sphere", MeshKind::Sphere}, {"box", MeshKind::Box}, {"cylinder", MeshKind::Cylinder},
        {"plane", MeshKind::Plane},   {"gem", MeshKind::Gem}, {"capsule", MeshKind::Capsule}};
};

class MeshRenderer : public Component {
  public:
    static void describe(ClassBuilder<MeshRenderer>& b);
    int traceOrder() const override { return 50; }
    void writeTrace(nlohmann::ordered_json& entity) const override;
    MeshKind mesh = MeshKind::Box;
    std::vector<std::string> materialNames;
    bool enabled = true;
    bool castShadow = true;

    // The shared materials (process-wide), in order; the first is "the" shared material.
    Material* sharedMaterial() const { return shared_.empty() ? nullptr : shared_.front(); }
    const std::vector<Material*>& sharedMaterials() const { return shared_; }
    // This renderer's own copies, made on first request; from then on it draws with them.
    std::vector<Material>& materials();
    bool usesOwnCopies() const { return !own_.empty(); }
    const Material* drawnMaterial(size_t i) const;

    void onAttach() override;

  private:
    std::vector<Material*> shared_;
    std::vector<Material> own_;
};

}  // namespace host
