#include "host/render/frame_builder.hpp"

#include <algorithm>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "host/components/camera.hpp"
#include "host/components/light.hpp"
#include "host/components/mesh_renderer.hpp"
#include "host/components/particle_emitter.hpp"
#include "host/core/host.hpp"
#include "host/render/blob_shadows.hpp"
#include "host/render/camera_matrices.hpp"
#include "host/render/view_frustum.hpp"
#include "host/scene/scene_desc.hpp"
#include "host/scene/scene_tree.hpp"
#include "host/ui/ui_components.hpp"
#include "host/ui/ui_system.hpp"

namespace host {

namespace r = host::render;

namespace {
r::TextureKind texture(const std::string& t) {
    r::TextureKind kind = r::TextureKind::None;
    return r::textureNamed(t, kind) ? kind : r::TextureKind::None;
}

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

void ui(host::Host& host, host::Entity& e, float scale, std::vector<r::UiItem>& out) {
    using namespace host;
    const UiBox b = host.ui().boxOf(e);
    const float x = b.x * scale, y = b.y * scale, w = b.w * scale, h = b.h * scale;
    if (const auto* img = e.getComponent<ImageElement>(); img && img->color.a > 0) {
        Rgba c = img->color;
        if (const auto* btn = e.getComponent<ButtonControl>(); btn && btn->pressed())
            c = Rgba{c.r * btn->pressedTint.r, c.g * btn->pressedTint.g, c.b * btn->pressedTint.b,
                     c.a};
        const r::UiOutline outline{img->outline * scale, img->outlineColor};
        switch (img->shape) {
            case ImageShape::Rect:
                out.push_back(r::UiRect{x, y, w, h, c, img->cornerRadius * scale, outline});
                break;
            case ImageShape::Circle:
            case ImageShape::Ring:
                out.push_back(r::UiCircle{x + w / 2, y + h / 2, std::min(w, h) / 2, c,
                                          img->shape == ImageShape::Ring ? 6 * scale : 0, outline});
                break;
            case ImageShape::Diamond:
                out.push_back(r::UiDiamond{x, y, w, h, c, outline});
                break;
            case ImageShape::Pause: {
                // Each bar a quarter of the width, the gap between them a fifth.
                const float bar = w * 0.25f, gap = w * 0.2f, left = x + (w - 2 * bar - gap) / 2;
                const float round = std::min(bar, h) * 0.3f;
                for (const float bx : {left, left + bar + gap})
                    out.push_back(r::UiRect{bx, y, bar, h, c, round, outline});
                break;
            }
        }
    }
    if (const auto* j = e.getComponent<VirtualJoystick>()) {
        const Vec2 base = j->held() && j->pointer() >= 0 ? j->baseCenter() : b.center();
        // The knob travels only as far as keeps it whole inside the rim.
        const float rim = 4, knob = j->radius * 0.45f;
        const float reach = j->radius > 0 ? std::max(0.0f, j->radius - rim - knob) / j->radius : 0;
        const Vec2 handle = base + j->handleOffset() * reach;
        out.push_back(r::UiCircle{
            base.x * scale, base.y * scale, j->radius * scale, r::Rgba{1, 1, 1, 0.35f}, 0, {}});
        out.push_back(r::UiCircle{base.x * scale,
                                  base.y * scale,
                                  j->radius * scale,
                                  r::Rgba{1, 1, 1, 0.8f},
                                  rim * scale,
                                  {}});
        out.push_back(r::UiCircle{
            handle.x * scale, handle.y * scale, knob * scale, r::Rgba{1, 1, 1, 0.9f}, 0, {}});
    }
    if (const auto* s = e.getComponent<SliderControl>()) {
        // A rounded track across the rectangle, filled up to the value, and a round handle there.
        const float track = h * 0.3f, cy = y + h / 2, at = x + w * s->fraction();
        const float handle = h * 0.5f * (s->held() ? 1.1f : 1.0f);
        out.push_back(r::UiRect{x, cy - track / 2, w, track, s->trackColor, track / 2, {}});
        out.push_back(r::UiRect{x, cy - track / 2, at - x, track, s->fillColor, track / 2, {}});
        out.push_back(r::UiCircle{at, cy, handle, s->handleColor, 0, {}});
        out.push_back(r::UiCircle{at, cy, handle, s->fillColor, 3 * scale, {}});
    }
    if (const auto* t = e.getComponent<TextLabel>(); t && !t->text.empty())
        out.push_back(r::UiText{t->text,
                                x,
                                y,
                                w,
                                h,
                                t->fontSize * scale,
                                t->color,
                                t->align,
                                {t->outline * scale, t->outlineColor}});
}
}  // namespace

r::RenderFrame FrameBuilder::build(host::Host& host, int width, int height) {
    r::RenderFrame f;
    build(host, width, height, f);
    return f;
}

void FrameBuilder::build(host::Host& host, int width, int height, r::RenderFrame& f) {
    using namespace host;
    f.width = width;
    f.height = height;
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
    for (Candidate& c : candidates_) {
        if (!c.kept) continue;
        material(host, c);
        f.meshes.push_back(c.draw);
    }
}

// The tree's walk: depth first in scene order, active entities only.
void FrameBuilder::walk(host::Host& host, r::RenderFrame& f) {
    using namespace host;
    const SceneLook& look = host.sceneSettings().look;
    const float scale = host.ui().scale();
    const Camera* cam = nullptr;
    const Light* light = nullptr;
    candidates_.clear();
    host.tree().walkActive([&](const WalkStep& step) {
        Entity* e = &step.entity();
        if (!cam) cam = e->getComponent<Camera>();
        if (!light) light = e->getComponent<Light>();
        const auto* mr = e->getComponent<MeshRenderer>();
        if (mr && !mr->enabled) mr = nullptr;
        if (mr) {
            const glm::mat4& world = step.world();
            Candidate c{mr, {}, r::meshBounds(mr->mesh, world)};
            c.draw.mesh = mr->mesh;
            c.draw.model = world;
            c.draw.castsShadow = mr->castShadow;
            candidates_.push_back(c);
        }
        // Walked in place: getComponents would take a list from the heap every frame.
        for (const auto& c : e->components())
            if (const auto* p = componentAs<ParticleEmitter>(c.get()))
                for (const auto& part : p->particles())
                    f.particles.push_back(
                        r::Particle{part.position, p->sizeAt(part), p->colorAt(part)});
        if (e->getComponent<UiRect>()) ui(host, *e, scale, f.ui);
        return false;
    });

    if (cam) {
        f.camera.position = cam->entity().position();
        f.camera.rotation = cam->entity().rotation();
        f.camera.fovYDegrees = cam->fieldOfView;
        f.camera.nearPlane = cam->nearPlane;
        f.camera.farPlane = cam->farPlane;
    }
    const Rgba amb = look.ambientColor();
    if (light) {
        const Rgba sun = look.sunColor();
        f.light.direction = light->entity().rotation() * Vec3(0, 0, 1);
        f.light.color = r::Rgba{light->color.r * sun.r, light->color.g * sun.g,
                                light->color.b * sun.b, light->color.a};
        f.light.intensity = light->intensity;
        // The sky light follows the sun only when a script asks for a refresh.
        if (host.device().environmentRefreshes() != seenRefreshes_) {
            seenRefreshes_ = host.device().environmentRefreshes();
            if (seenRefreshes_ > 0) sunUp_ = std::clamp(light->intensity, 0.0f, 1.0f);
        }
    }
    f.light.ambient = sunUp_ ? look.ambientUnder(*sunUp_) : r::Rgba{amb.r, amb.g, amb.b, 1};
}

void FrameBuilder::cull(host::Host& host, r::RenderFrame& f) {
    const float aspect =
        f.height > 0 ? static_cast<float>(f.width) / static_cast<float>(f.height) : 0;
    const r::ViewFrustum view(r::cameraMatrices(f.camera, aspect).viewProjection);
    // A caster out of view still matters when its shadow may fall in view, and so does any
    // ground below a caster whose shadow may.
    drops_.clear();
    for (Candidate& c : candidates_) {
        c.inView = view.sees(c.bounds);
        c.kept = c.inView;
        if (!c.draw.castsShadow || r::receivesBlobShadows(c.draw.mesh)) continue;
        material(host, c);
        if (const auto reach = r::blobShadowReach(c.draw); reach && view.sees(reach->disc)) {
            c.kept = true;
            drops_.push_back(reach->drop);
        }
    }
    for (Candidate& c : candidates_) {
        if (c.kept || !r::receivesBlobShadows(c.draw.mesh)) continue;
        for (const r::Bounds& drop : drops_)
            if (r::overlaps(drop, c.bounds)) c.kept = true;
    }
    for (Candidate& c : candidates_) c.draw.inView = c.inView;
    // A particle is a square facing the camera, its corners 0.71 sizes from its centre.
    std::erase_if(f.particles, [&view](const r::Particle& p) {
        return !view.sees({p.position, glm::vec3(0.71f * p.size)});
    });
}

void FrameBuilder::material(host::Host& host, Candidate& c) const {
    if (c.hasMaterial) return;
    c.hasMaterial = true;
    if (const Material* m = c.renderer->drawnMaterial(0)) {
        const SceneLook& look = host.sceneSettings().look;
        const auto themed = look.materials.find(m->name);
        c.draw.material =
            materialView(*m, themed == look.materials.end() ? nullptr : &themed->second);
    }
}

}  // namespace host
