/*
 * Turns the live scene into a RenderFrame in two steps. walk visits the active entities and lets
 * the frame parts add their share: meshes go to a scratch list of candidates, particles and UI
 * straight into the frame, and the camera and light are noted. cull then needs that camera to
 * decide which candidates stay, and build copies those into the frame in scene order. Materials
 * are looked up late, only for candidates that need one. The scratch lists and the class-to-parts
 * table live on in the builder between frames.
 */
#include "host/render/frame_builder.hpp"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "ballgame/engine/components/light.hpp"
#include "ballgame/engine/components/mesh_renderer.hpp"
#include "host/core/host.hpp"
#include "host/render/blob_shadows.hpp"
#include "host/render/camera_matrices.hpp"
#include "host/render/frame_parts.hpp"
#include "host/render/view_frustum.hpp"
#include "host/scene/scene_desc.hpp"
#include "host/scene/scene_tree.hpp"
#include "host/ui/ui_system.hpp"

namespace host {

namespace r = host::render;

namespace {
r::TextureKind texture(const std::string& t) {
    r::TextureKind kind = r::TextureKind::None;
    return r::textureNamed(t, kind) ? kind : r::TextureKind::None;
}

// A look overrides a material property by property: one that sets only a colour leaves the
// material's own texture and tiling in place. The offset has no override and comes from the
// material in both cases.
r::MaterialView materialView(const host::Material& m, const host::MaterialLook* themed) {
    r::MaterialView v;
    v.color = themed && themed->color ? *themed->color : m.color;
    v.texture = texture(themed && themed->texture ? *themed->texture : m.texture);
    v.tiling = themed && themed->tiling ? *themed->tiling : m.tiling;
    v.worldTiling = themed && themed->worldTiling ? *themed->worldTiling : m.worldTiling;
    v.offset = m.textureOffset("_MainTex");
    v.emission = themed && themed->emission ? *themed->emission : m.emission;
    return v;
}

}  // namespace

namespace {
// Cannot be mistaken for a real mask: with at most 31 parts, bit 31 of a mask is never set.
constexpr uint32_t kNotAsked = UINT32_MAX;
}  // namespace

FrameBuilder::FrameBuilder(const std::vector<FramePart>& parts) : parts_(&parts) {
    if (parts.size() >= 32) throw std::invalid_argument("a frame builder takes at most 31 parts");
    // Room for every class a game has, so a class first drawn late takes nothing from the heap.
    partsOf_.reserve(512);
}

// Asks each part once per class and remembers the answer under the class number, so a part's holds
// must depend on the class alone. Number 0 is never remembered, and such a component is asked
// about again on each call.
uint32_t FrameBuilder::partsOf(Component& c) {
    const uint32_t id = c.typeId();
    if (id < partsOf_.size() && partsOf_[id] != kNotAsked) return partsOf_[id];
    uint32_t mask = 0;
    for (size_t i = 0; i < parts_->size(); ++i)
        if ((*parts_)[i].holds(c)) mask |= 1u << i;
    if (id != 0) {
        // Numbers skipped over by the growth are marked as not asked, so they are not read as
        // classes without parts.
        if (id >= partsOf_.size()) partsOf_.resize(id + 1, kNotAsked);
        partsOf_[id] = mask;
    }
    return mask;
}

r::RenderFrame FrameBuilder::build(host::Host& host, int width, int height) {
    r::RenderFrame f;
    build(host, width, height, f);
    return f;
}

void FrameBuilder::build(host::Host& host, int width, int height, r::RenderFrame& f) {
    using namespace host;
    f.width = width;
    f.height = height;
    // The frame is reused, so a scene without a camera or light must get the defaults here, not
    // those of the frame before.
    f.camera = r::Camera{};
    f.light = r::Light{};
    f.meshes.clear();
    f.particles.clear();
    f.ui.clear();
    const SceneLook& look = host.sceneSettings().look;
    f.sky.top = look.skyColor();
    f.sky.horizon = look.horizonColor();
    f.fog.color = look.fogColor();
    f.fog.start = look.fogDistances().x;
    f.fog.end = look.fogDistances().y;
    walk(host, f);
    cull(host, f);
    for (MeshCandidate& c : candidates_) {
        if (!c.kept) continue;
        // Does nothing for shadow casters whose material cull has already filled in.
        material(host, c);
        f.meshes.push_back(c.draw);
    }
}

// The tree's walk: depth first in scene order, active entities only, each drawn class adding its
// part.
void FrameBuilder::walk(host::Host& host, r::RenderFrame& f) {
    using namespace host;
    const SceneLook& look = host.sceneSettings().look;
    candidates_.clear();
    FrameDraft draft{host, f, candidates_, host.ui().scale()};
    const std::vector<FramePart>& parts = *parts_;
    host.tree().walkActive([&](const WalkStep& step) {
        // Walked in place: getComponents would take a list from the heap every frame.
        const auto& components = step.entity().components();
        uint32_t drawn = 0;
        for (const auto& c : components) drawn |= partsOf(*c);
        // By the parts' order, whatever order the components came in.
        for (; drawn != 0; drawn &= drawn - 1) {
            // The lowest set bit is the earliest part. An entity with an image and a label has
            // bits 4 and 7 set with the default parts: the image runs first, its bit is cleared,
            // then the label runs.
            const int i = std::countr_zero(drawn);
            const FramePart& part = parts[static_cast<size_t>(i)];
            for (const auto& c : components)
                if (partsOf(*c) >> i & 1u) {
                    part.add(*c, step, draft);
                    if (!part.every) break;
                }
        }
        return false;
    });

    const Rgba amb = look.ambientColor();
    if (const Light* light = draft.light) {
        // The look's sun tints the scene's light channel by channel, while alpha and intensity
        // stay the light's own. Without a light the frame keeps the default set in build.
        const Rgba sun = look.sunColor();
        f.light.direction = light->entity().rotation() * Vec3(0, 0, 1);
        f.light.color = r::Rgba{light->color.r * sun.r, light->color.g * sun.g,
                                light->color.b * sun.b, light->color.a};
        f.light.intensity = light->intensity;
        // The sky light follows the sun only when a script asks for a refresh.
        if (host.device().environmentRefreshes() != seenRefreshes_) {
            // The counter starts at -1, so the first lit frame always gets here. With no refresh
            // asked for yet the count is 0 and sunUp_ stays empty, leaving the plain ambient
            // colour. After a refresh an intensity of 1.4 is held as 1 until the next one, even if
            // the light dims meanwhile.
            seenRefreshes_ = host.device().environmentRefreshes();
            if (seenRefreshes_ > 0) sunUp_ = std::clamp(light->intensity, 0.0f, 1.0f);
        }
    }
    f.light.ambient = sunUp_ ? look.ambientUnder(*sunUp_) : r::Rgba{amb.r, amb.g, amb.b, 1};
}

void FrameBuilder::cull(host::Host& host, r::RenderFrame& f) {
    // A frame without height gives 0, which cameraMatrices takes as 1.
    const float aspect =
        f.height > 0 ? static_cast<float>(f.width) / static_cast<float>(f.height) : 0;
    const r::ViewFrustum view(r::cameraMatrices(f.camera, aspect).viewProjection);
    // A caster out of view still matters when its shadow may fall in view, and so does any
    // ground below a caster whose shadow may.
    drops_.clear();
    for (MeshCandidate& c : candidates_) {
        c.inView = view.sees(c.bounds);
        c.kept = c.inView;
        if (!c.draw.castsShadow || r::receivesBlobShadows(c.draw.mesh)) continue;
        // The material goes in before the reach is asked for, since blobShadowReach is handed the
        // whole draw.
        material(host, c);
        if (const auto reach = r::blobShadowReach(c.draw); reach && view.sees(reach->disc)) {
            c.kept = true;
            drops_.push_back(reach->drop);
        }
    }
    // A second loop, because ground may come before its caster in the list and drops_ has to be
    // complete first.
    for (MeshCandidate& c : candidates_) {
        if (c.kept || !r::receivesBlobShadows(c.draw.mesh)) continue;
        for (const r::Bounds& drop : drops_)
            if (r::overlaps(drop, c.bounds)) c.kept = true;
    }
    // Draws kept only for a shadow reach the renderer with inView false.
    for (MeshCandidate& c : candidates_) c.draw.inView = c.inView;
    // A particle is a square facing the camera, its corners 0.71 sizes from its centre.
    std::erase_if(f.particles, [&view](const r::Particle& p) {
        // Half the diagonal of a unit square is about 0.707, so the box holds the particle however
        // the camera turns it: size 2 gives 1.42 each way.
        return !view.sees({p.position, glm::vec3(0.71f * p.size)});
    });
}

void FrameBuilder::material(host::Host& host, MeshCandidate& c) const {
    if (c.hasMaterial) return;
    // Set before the lookup, so a renderer without a material keeps the default view and is not
    // asked again.
    c.hasMaterial = true;
    if (const Material* m = c.renderer->drawnMaterial(0)) {
        const SceneLook& look = host.sceneSettings().look;
        const auto themed = look.materials.find(m->name);
        c.draw.material =
            materialView(*m, themed == look.materials.end() ? nullptr : &themed->second);
    }
}

}  // namespace host
