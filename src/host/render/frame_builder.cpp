#include "host/render/frame_builder.hpp"

#include <algorithm>
#include <vector>

#include "host/components/camera.hpp"
#include "host/components/light.hpp"
#include "host/components/mesh_renderer.hpp"
#include "host/components/particle_emitter.hpp"
#include "host/core/host.hpp"
#include "host/scene/scene_desc.hpp"
#include "host/ui/ui_components.hpp"
#include "host/ui/ui_system.hpp"

namespace host {

namespace r = host::render;

namespace {
r::Rgba rgba(const host::Rgba& c) {
    return r::Rgba{c.r, c.g, c.b, c.a};
}

r::TextureKind texture(const std::string& t) {
    r::TextureKind kind = r::TextureKind::None;
    return r::textureNamed(t, kind) ? kind : r::TextureKind::None;
}

r::MaterialView materialView(const host::Material& m, const host::MaterialLook* themed) {
    r::MaterialView v;
    v.color = rgba(themed && themed->color ? *themed->color : m.color);
    v.texture = texture(themed && themed->texture ? *themed->texture : m.texture);
    v.tiling = themed && themed->tiling ? *themed->tiling : m.tiling;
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
        const r::UiOutline outline{img->outline * scale, rgba(img->outlineColor)};
        switch (img->shape) {
            case ImageShape::Rect:
                out.push_back(r::UiRect{x, y, w, h, rgba(c), img->cornerRadius * scale, outline});
                break;
            case ImageShape::Circle:
            case ImageShape::Ring:
                out.push_back(r::UiCircle{x + w / 2, y + h / 2, std::min(w, h) / 2, rgba(c),
                                          img->shape == ImageShape::Ring ? 6 * scale : 0, outline});
                break;
            case ImageShape::Diamond:
                out.push_back(r::UiDiamond{x, y, w, h, rgba(c), outline});
                break;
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
        out.push_back(r::UiRect{x, cy - track / 2, w, track, rgba(s->trackColor), track / 2, {}});
        out.push_back(
            r::UiRect{x, cy - track / 2, at - x, track, rgba(s->fillColor), track / 2, {}});
        out.push_back(r::UiCircle{at, cy, handle, rgba(s->handleColor), 0, {}});
        out.push_back(r::UiCircle{at, cy, handle, rgba(s->fillColor), 3 * scale, {}});
    }
    if (const auto* t = e.getComponent<TextLabel>(); t && !t->text.empty())
        out.push_back(r::UiText{t->text,
                                x,
                                y,
                                w,
                                h,
                                t->fontSize * scale,
                                rgba(t->color),
                                t->align,
                                {t->outline * scale, rgba(t->outlineColor)}});
}
}  // namespace

r::RenderFrame FrameBuilder::build(host::Host& host, int width, int height) {
    using namespace host;
    r::RenderFrame f;
    f.width = width;
    f.height = height;
    const SceneLook& look = host.sceneSettings().look;
    f.sky.top = rgba(look.skyColor());
    f.sky.horizon = rgba(look.horizonColor());
    f.fog.color = rgba(look.fogColor());
    f.fog.start = look.fogDistances().x;
    f.fog.end = look.fogDistances().y;
    if (auto* cam = host.findObjectOfType<Camera>()) {
        f.camera.position = cam->entity().position();
        f.camera.rotation = cam->entity().rotation();
        f.camera.fovYDegrees = cam->fieldOfView;
        f.camera.nearPlane = cam->nearPlane;
        f.camera.farPlane = cam->farPlane;
    }
    const Rgba amb = look.ambientColor();
    if (auto* light = host.findObjectOfType<Light>()) {
        const Rgba sun = look.sunColor();
        f.light.direction = light->entity().rotation() * Vec3(0, 0, 1);
        f.light.color = r::Rgba{light->color.r * sun.r, light->color.g * sun.g,
                                light->color.b * sun.b, light->color.a};
        f.light.intensity = light->intensity;
        // The sky light follows the sun only when a script asks for a refresh.
        if (host.device().environmentRefreshes() != seenRefreshes_) {
            seenRefreshes_ = host.device().environmentRefreshes();
            if (seenRefreshes_ > 0)
                ambientFactor_ = 0.3f + 0.7f * std::clamp(light->intensity, 0.0f, 1.0f);
        }
    }
    f.light.ambient =
        r::Rgba{amb.r * ambientFactor_, amb.g * ambientFactor_, amb.b * ambientFactor_, 1};

    const float scale = host.ui().scale();
    std::vector<Entity*> stack(host.roots().rbegin(), host.roots().rend());
    while (!stack.empty()) {
        Entity* e = stack.back();
        stack.pop_back();
        if (!e->alive() || !e->activeSelf()) continue;
        if (const auto* mr = e->getComponent<MeshRenderer>(); mr && mr->enabled) {
            r::MeshDraw d;
            d.mesh = mr->mesh;
            d.model = e->worldMatrix();
            d.castsShadow = mr->castShadow;
            if (const Material* m = mr->drawnMaterial(0)) {
                const auto themed = look.materials.find(m->name);
                d.material =
                    materialView(*m, themed == look.materials.end() ? nullptr : &themed->second);
            }
            f.meshes.push_back(d);
        }
        for (const ParticleEmitter* p : e->getComponents<ParticleEmitter>())
            for (const auto& part : p->particles())
                f.particles.push_back(
                    r::Particle{part.position, p->sizeAt(part), rgba(p->colorAt(part))});
        if (e->getComponent<UiRect>()) ui(host, *e, scale, f.ui);
        for (auto it = e->children().rbegin(); it != e->children().rend(); ++it)
            stack.push_back(*it);
    }
    return f;
}

}  // namespace host
